/*
 * Implements the scalar, vector and rotation arithmetic on top of GLM, holding no state. Private
 * templates carry the shared algorithms, and the public overloads pass their vector or scalar type
 * to them. Degenerate input is mostly settled by Normalize, which yields an exact zero vector that
 * callers such as LookRotation then compare with ==. Rotations are built from AngleAxis and
 * FromToRotation, and the blending functions rely on q and -q being the same rotation.
 */
#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Engine::Math {
namespace {

constexpr float SHORTEST_LENGTH = 1e-5f;

template <class Integer>
Integer Saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // The test must include equality: the largest int64_t becomes 2^63 as a double, one more than
    // fits, and casting that would be undefined.
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (value <= static_cast<double>(Limits::min()))
        return Limits::min();
    return static_cast<Integer>(value);
}

// From (0, 0) to (3, 4) with a step of 1, the distance is 5 and the result (0.6, 0.8).
template <class Vector>
Vector StepTowards(Vector from, Vector to, float maxStep) {
    const float distance = Distance(from, to);
    // The zero test matters when maxStep is negative, where the second test fails and the division
    // would be 0 / 0.
    if (distance == 0 || distance <= maxStep)
        return to;
    return from + (to - from) / distance * maxStep;
}

// From 0 to 10 at rest, with a smoothTime of 1 and a deltaTime of 0.5: frequency 2, decay 0.368,
// offset -10, drift -10, remaining -7.36. The result is 2.64 and the new velocity 7.36, which the
// caller must hand back on the next step.
template <class Value>
Value Damp(Value from, Value to, Value& velocity, float smoothTime, float deltaTime) {
    // The closed form of the spring, so that the path does not depend on the frame rate.
    const float frequency = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-frequency * deltaTime);
    const Value offset = from - to;
    const Value drift = (velocity + offset * frequency) * deltaTime;
    const Value remaining = (offset + drift) * decay;
    // What remains points away from the old offset, so the step has passed the target. It stops
    // there, and the velocity is cleared so that the next call does not carry on beyond it.
    if (glm::dot(offset, remaining) < 0) {
        velocity = Value(0);
        return to;
    }
    velocity = (velocity - drift * frequency) * decay;
    return to + remaining;
}

template <class Vector>
Vector UnitOrZero(Vector vector) {
    const float length = Length(vector);
    return length > SHORTEST_LENGTH ? vector / length : Vector(0);
}

template <class Vector>
Vector Shorten(Vector vector, float maxLength) {
    const float length = Length(vector);
    return length > maxLength && length > 0 ? vector / length * maxLength : vector;
}

template <class Vector>
float AngleBetween(Vector from, Vector to) {
    const float lengths = std::sqrt(SqrLength(from) * SqrLength(to));
    if (lengths < 1e-15f)
        return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    return std::acos(Clamp(Dot(from, to) / lengths, -1, 1)) * RAD_TO_DEG;
}

// Expects a unit direction. Near the vertical, UP would leave almost nothing after the projection,
// so RIGHT is projected instead.
Vector3 AnyPerpendicular(Vector3 direction) {
    return Normalize(ProjectOnPlane(std::abs(direction.y) < 0.9f ? UP : RIGHT, direction));
}

/// Rounding noise just below zero must read as 0 and not as 360.
float ToWrappedDegrees(double radians) {
    const float degrees = static_cast<float>(radians * RAD_TO_DEG);
    // Adding 360 to a smaller negative, such as -1e-5, would round to 360 itself in a float and
    // break the range below 360.
    return degrees < -1e-4f ? degrees + 360 : std::max(0.0f, degrees);
}

// Negating a quaternion keeps its rotation. Choosing the sign nearer the reference makes a blend
// take the shorter arc.
Quaternion OnSameSide(Quaternion rotation, Quaternion reference) {
    return glm::dot(rotation, reference) < 0 ? -rotation : rotation;
}

} // namespace

int32_t ToInt(double value) {
    return Saturate<int32_t>(value);
}

int64_t ToInt64(double value) {
    return Saturate<int64_t>(value);
}

float Round(float value) {
    return std::nearbyint(value);
}

int32_t RoundToInt(float value) {
    return ToInt(Round(value));
}

int32_t FloorToInt(float value) {
    return ToInt(std::floor(value));
}

int32_t CeilToInt(float value) {
    return ToInt(std::ceil(value));
}

float InverseLerp(float from, float to, float value) {
    // The bounds may run downwards: from 10 to 0, the value 2.5 gives 0.75.
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float Repeat(float value, float length) {
    if (length <= 0)
        return 0;
    // Floor rather than truncation wraps negatives upwards: -30 in 360 gives 330. A tiny negative
    // value can round to length itself, so the upper end is included.
    return Clamp(value - std::floor(value / length) * length, 0, length);
}

float PingPong(float value, float length) {
    // A triangle wave: with length 5, the value 7 is 2 away from the peak at 5 and gives 3.
    return length - std::abs(Repeat(value, length * 2) - length);
}

// From 350 to 10 the difference of -340 wraps to 20; the way back wraps to 340 and becomes -20. A
// half turn comes out as 180.
float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float from, float to, float maxStep) {
    const float turn = DeltaAngle(from, to);
    // On arrival the target is returned as given, so 350 moving to 10 ends at 10 and not at 370.
    return std::abs(turn) <= maxStep ? to : from + Sign(turn) * maxStep;
}

float MoveTowards(float from, float to, float maxStep) {
    return std::abs(to - from) <= maxStep ? to : from + Sign(to - from) * maxStep;
}

Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
    return StepTowards(from, to, maxStep);
}

float SmoothDamp(float from, float to, float& velocity, float smoothTime, float deltaTime) {
    return Damp(from, to, velocity, smoothTime, deltaTime);
}

Vector3 SmoothDamp(Vector3 from, Vector3 to, Vector3& velocity, float smoothTime, float deltaTime) {
    return Damp(from, to, velocity, smoothTime, deltaTime);
}

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // Equality is tested first because two equal infinities differ by NaN. The tolerance is
    // relative, so 0 and 1e-7 are not approximately equal.
    return a == b || std::abs(a - b) < std::max(tolerance, std::numeric_limits<float>::min());
}

bool Approximately(Vector2 a, Vector2 b) {
    return Distance(a, b) <= SHORTEST_LENGTH;
}

bool Approximately(Vector3 a, Vector3 b) {
    return Distance(a, b) <= SHORTEST_LENGTH;
}

bool Approximately(Quaternion a, Quaternion b) {
    return glm::length(a - OnSameSide(b, a)) <= SHORTEST_LENGTH;
}

bool IsFinite(Vector2 value) {
    return std::isfinite(value.x) && std::isfinite(value.y);
}

bool IsFinite(Vector3 value) {
    return IsFinite(Vector2(value)) && std::isfinite(value.z);
}

bool IsFinite(Quaternion value) {
    return IsFinite(Vector3(value.x, value.y, value.z)) && std::isfinite(value.w);
}

Vector2 Normalize(Vector2 vector) {
    return UnitOrZero(vector);
}

Vector3 Normalize(Vector3 vector) {
    return UnitOrZero(vector);
}

Quaternion Normalize(Quaternion rotation) {
    const float length = glm::length(rotation);
    return length > SHORTEST_LENGTH ? rotation / length : Quaternion();
}

Vector2 ClampLength(Vector2 vector, float maxLength) {
    return Shorten(vector, maxLength);
}

Vector3 ClampLength(Vector3 vector, float maxLength) {
    return Shorten(vector, maxLength);
}

// Dividing by the squared length spares `onto` from being a unit vector: (3, 4, 0) onto (2, 0, 0)
// is 6 / 4 times it, (3, 0, 0). A vanishing `onto` gives zero, which makes ProjectOnPlane return
// its vector unchanged.
Vector3 Project(Vector3 vector, Vector3 onto) {
    const float sqrLength = SqrLength(onto);
    return sqrLength > SHORTEST_LENGTH * SHORTEST_LENGTH ? onto * (Dot(vector, onto) / sqrLength) : Vector3();
}

Vector3 ProjectOnPlane(Vector3 vector, Vector3 normal) {
    return vector - Project(vector, normal);
}

// The normal must have unit length, since glm::reflect does not normalize it.
Vector3 Reflect(Vector3 direction, Vector3 normal) {
    return glm::reflect(direction, normal);
}

float Angle(Vector2 from, Vector2 to) {
    return AngleBetween(from, to);
}

float Angle(Vector3 from, Vector3 to) {
    return AngleBetween(from, to);
}

float Angle(Quaternion from, Quaternion to) {
    // The arc cosine of the dot product would lose small angles.
    const Quaternion turn = Inverse(from) * to;
    // The absolute w picks the shorter turn, keeping the result in 0..180. Only the ratio of the
    // two arguments counts, so a slight drift from unit length cancels out.
    return 2 * std::atan2(Length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * RAD_TO_DEG;
}

// The sign is that of the cross product's z: (1, 0) to (0, 1) is +90. Opposite vectors give +180,
// as Sign(0) is 1.
float SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Sign(from.x * to.y - from.y * to.x);
}

// The axis decides only the sign; the angle is not measured in the plane across it.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Sign(Dot(axis, Cross(from, to)));
}

Quaternion Euler(Vector3 degrees) {
    return AngleAxis(degrees.y, UP) * AngleAxis(degrees.x, RIGHT) * AngleAxis(degrees.z, FORWARD);
}

Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}

// Undoes the order of Euler, so the two must change together. Pitch stays within 90 degrees of
// level, so Euler(100, 0, 0) comes back as about (80, 180, 180), the same rotation.
Vector3 ToEuler(Quaternion rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 right = axes[0], up = axes[1], forward = axes[2];
    const double level = std::hypot(forward.x, forward.z);
    const float pitch = ToWrappedDegrees(std::atan2(-forward.y, level));
    // Looking straight up or down, yaw and roll turn about one axis, and yaw takes it all.
    if (level < 1e-5)
        return {pitch, ToWrappedDegrees(std::atan2(-right.z, right.x)), 0};
    return {pitch, ToWrappedDegrees(std::atan2(forward.x, forward.z)), ToWrappedDegrees(std::atan2(right.y, up.y))};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Normalize(axis);
    return axis == Vector3() ? Quaternion() : glm::angleAxis(degrees * DEG_TO_RAD, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalize(forward);
    if (forward == Vector3())
        return {};
    const Vector3 right = Normalize(Cross(Normalize(up), forward));
    // `up` is zero or parallel to `forward` and cannot fix the roll, so the shortest turn from
    // FORWARD is used.
    if (right == Vector3())
        return FromToRotation(FORWARD, forward);
    return Normalize(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    from = Normalize(from);
    to = Normalize(to);
    const Vector3 axis = Cross(from, to);
    const float sine = Length(axis);
    const float cosine = Dot(from, to);
    // Without a usable cross product the directions are parallel or opposite, and opposite ones
    // need an axis of their own for the half turn. A zero input has cosine 0 and gives the
    // identity.
    if (sine <= SHORTEST_LENGTH)
        return cosine < 0 ? AngleAxis(180, AnyPerpendicular(from)) : Quaternion();
    return glm::angleAxis(std::atan2(sine, cosine), axis / sine);
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    return Normalize(from * (1 - t) + OnSameSide(to, from) * t);
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) {
    return Normalize(glm::slerp(from, to, Clamp01(t)));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // An angle of 0 always returns here, before the division. A negative maxDegrees gives a
    // negative fraction, which Slerp clamps to 0, so the rotation stays at `from`.
    return angle <= std::max(maxDegrees, 0.0f) ? to : Slerp(from, to, maxDegrees / angle);
}

Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    const float fromLength = Length(from);
    const float toLength = Length(to);
    // A vector without a direction cannot be turned, so the blend is linear.
    if (fromLength <= SHORTEST_LENGTH || toLength <= SHORTEST_LENGTH)
        return Lerp(from, to, t);
    return Slerp(Quaternion(), FromToRotation(from, to), t) * (from / fromLength) * Lerp(fromLength, toLength, t);
}

// The columns are the rotated axes, each stretched by its own scale, then the position. The
// rotation must be of unit length, or it would add a scale.
Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

Vector3 TransformPoint(const Matrix4& matrix, Vector3 point) {
    // The 1 brings in the translation. The resulting w is dropped without a division, so this
    // suits Compose's matrices but not perspective ones.
    return matrix * Vector4(point, 1);
}

} // namespace Orvane::Engine::Math
