#pragma once

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Orvane::Engine {

// Space is left-handed: +X right, +Y up, +Z forward; 2D is the XY plane. Vectors start as zero, rotations and
// matrices as the identity. `rotation * vector` turns a vector, and `==` is exact (see Math::Approximately).
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Arithmetic that is defined for every input, and the same on every peer. Angles are in degrees.
namespace Math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG_TO_RAD = PI / 180;
inline constexpr float RAD_TO_DEG = 180 / PI;
inline constexpr float INFINITE = std::numeric_limits<float>::infinity();

inline const Vector3 RIGHT{1, 0, 0};
inline const Vector3 UP{0, 1, 0};
inline const Vector3 FORWARD{0, 0, 1};
inline const Vector3 LEFT{-1, 0, 0};
inline const Vector3 DOWN{0, -1, 0};
inline const Vector3 BACK{0, 0, -1};

/// Truncates toward zero. NaN gives 0, and a value out of range the nearest that fits.
int32_t ToInt(double value);
int64_t ToInt64(double value);
/// Rounds half to even.
float Round(float value);
int32_t RoundToInt(float value);
int32_t FloorToInt(float value);
int32_t CeilToInt(float value);

/// Unlike std::clamp, accepts min > max: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : value > max ? max : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}
/// 1 for zero and above, else -1.
constexpr float Sign(float value) {
    return value >= 0 ? 1.0f : -1.0f;
}

/// `t` is clamped to 0..1.
template <class T>
T Lerp(const T& from, const std::type_identity_t<T>& to, float t) {
    return from + (to - from) * Clamp01(t);
}
inline float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
template <class T>
T LerpUnclamped(const T& from, const std::type_identity_t<T>& to, float t) {
    return from + (to - from) * t;
}
/// Where `value` lies between the two, in 0..1; 0 when they are equal.
float InverseLerp(float from, float to, float value);
/// Wraps into 0..length.
float Repeat(float value, float length);
float PingPong(float value, float length);

/// The shortest turn between two angles, in -180..180.
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float from, float to, float maxStep);

float MoveTowards(float from, float to, float maxStep);
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep);
Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep);

/// A critically damped spring that arrives in about `smoothTime` seconds; `velocity` is its memory.
float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime);
Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime);

/// Equal but for rounding.
bool Approximately(float a, float b);
/// No more than 1e-5 apart.
bool Approximately(Vector2 a, Vector2 b);
bool Approximately(Vector3 a, Vector3 b);
bool Approximately(Quaternion a, Quaternion b);

bool IsFinite(Vector2 value);
bool IsFinite(Vector3 value);
bool IsFinite(Quaternion value);

template <class Vector>
float Dot(const Vector& a, const Vector& b) {
    return glm::dot(a, b);
}
template <class Vector>
float SqrLength(const Vector& vector) {
    return glm::dot(vector, vector);
}
template <class Vector>
float Length(const Vector& vector) {
    return glm::length(vector);
}
template <class Vector>
float Distance(const Vector& a, const Vector& b) {
    return glm::length(b - a);
}
inline Vector3 Cross(Vector3 a, Vector3 b) {
    return glm::cross(a, b);
}
inline Vector3 ToVector3(Vector2 vector) {
    return {vector, 0};
}

/// A length of 1e-5 or less gives zero, or the identity for a rotation.
Vector2 Normalize(Vector2 vector);
Vector3 Normalize(Vector3 vector);
Quaternion Normalize(Quaternion rotation);
Vector2 ClampLength(Vector2 vector, float maxLength);
Vector3 ClampLength(Vector3 vector, float maxLength);
Vector3 Project(Vector3 vector, Vector3 onto);
Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal);
Vector3 Reflect(Vector3 direction, Vector3 normal);

/// In 0..180; 0 when either vector is zero.
float Angle(Vector2 from, Vector2 to);
float Angle(Vector3 from, Vector3 to);
float Angle(Quaternion from, Quaternion to);
float SignedAngle(Vector2 from, Vector2 to);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

/// Turns about Z, then X, then Y. A positive X looks down.
Quaternion Euler(Vector3 degrees);
Quaternion Euler(float x, float y, float z);
/// Each angle in [0, 360).
Vector3 ToEuler(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// The identity for a zero `forward`; one that is parallel to `up` is accepted.
Quaternion LookRotation(Vector3 forward, Vector3 up = UP);
Quaternion FromToRotation(Vector3 from, Vector3 to);
inline Quaternion Inverse(Quaternion rotation) {
    return glm::conjugate(rotation);
}
/// These take the shorter way round; `t` is clamped to 0..1.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
/// Turns the direction and blends the length.
Vector3 Slerp(Vector3 from, Vector3 to, float t);

/// Scales, then rotates, then moves.
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);
Vector3 TransformPoint(const Matrix4& matrix, Vector3 point);

} // namespace Math
} // namespace Orvane::Engine
