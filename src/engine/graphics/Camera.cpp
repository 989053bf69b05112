/*
 * Converts points between world, viewport and screen, and picks and orders the enabled cameras.
 * The conversions to and from the world rest on WindowAt, the rectangle seen at a given distance
 * in the camera's own space: a viewport point is a fraction of that window, and PixelRect relates
 * the fraction to pixels. Projection builds its matrix from the same window, taken at the near
 * plane.
 */
#include "engine/graphics/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/graphics/Roster.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/Texture.h"

namespace Orvane::Engine {

namespace {

/// Stands in for a size or distance of zero, which would have no projection.
constexpr float LEAST_EXTENT = 1e-4f;

} // namespace

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize);
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClipPlane", &Camera::nearClipPlane);
    type.Field("farClipPlane", &Camera::farClipPlane);
    type.Field("physical", &Camera::physical);
    type.Field("focalLength", &Camera::focalLength);
    type.Field("sensorSize", &Camera::sensorSize);
    type.Field("lensShift", &Camera::lensShift);
    type.Field("viewport", &Camera::viewport);
    type.Field("layers", &Camera::layers);
    type.Field("background", &Camera::background);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("order", &Camera::order);
    type.Field("targetTexture", &Camera::targetTexture);
    type.Field("isMain", &Camera::isMain);
}

std::vector<Camera*> Camera::All() {
    // A copy, so that sorting leaves the roster as it is. Cameras of equal rank keep their roster
    // order.
    std::vector<Camera*> cameras = Roster<Camera>::Members();
    std::ranges::stable_sort(cameras, [](const Camera* a, const Camera* b) { return a->DrawsBefore(*b); });
    return cameras;
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* camera : Roster<Camera>::Members()) {
        if (camera->targetTexture)
            continue;
        // When both or neither have isMain, the one that draws first wins; otherwise the one with
        // the flag does, whatever its order.
        if (!best || (camera->isMain == best->isMain ? camera->DrawsBefore(*best) : camera->isMain))
            best = camera;
    }
    return best;
}

Rect Camera::PixelRect() const {
    const Vector2 size = targetTexture ? targetTexture->Size() : Vector2(Screen::Size());
    return Rect::FromMinMax(viewport.Min() * size, viewport.Max() * size);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Matrix4 Camera::WorldToView() const {
    // Inverts the owner's position and rotation. Its scale is left out, so that it cannot distort
    // the view.
    const Quaternion unturn = Math::Inverse(Owner().Rotation());
    return Math::Compose(unturn * -Owner().Position(), unturn, Vector3(1));
}

Matrix4 Camera::Projection() const {
    const float near = orthographic ? nearClipPlane : std::max(nearClipPlane, LEAST_EXTENT);
    // A far plane at or before the near one would make the matrix divide by zero or reverse depth.
    const float far = std::max(farClipPlane, near + 0.01f);
    const Rect window = WindowAt(near);
    const Vector2 min = window.Min(), max = window.Max();
    // The perspective matrix is written column by column. The 1 in its third column copies the
    // distance into w, by which depth is then divided. With near 1 and far 3, depth is (2 * 1 - 3)
    // / 1 = -1 on the near plane and (2 * 3 - 3) / 3 = 1 on the far one.
    return orthographic ? glm::orthoLH_NO(min.x, max.x, min.y, max.y, near, far)
                        : Matrix4(2 * near / window.width, 0, 0, 0, 0, 2 * near / window.height, 0, 0,
                                  -(max.x + min.x) / window.width, -(max.y + min.y) / window.height,
                                  (far + near) / (far - near), 1, 0, 0, -2 * far * near / (far - near), 0);
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 seen = Owner().DirectionToLocal(point - Owner().Position());
    // A perspective window shrinks to nothing at distance 0, and the next line divides by its
    // size.
    const Rect window = WindowAt(seen.z == 0 ? LEAST_EXTENT : seen.z);
    return {(Vector2(seen) - window.Min()) / window.Size(), seen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    const Vector3 inViewport = WorldToViewportPoint(point);
    return {ViewportToScreenPoint(Vector2(inViewport)), inViewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const Rect window = WindowAt(point.z);
    return Owner().Position() + Owner().DirectionToWorld({window.Min() + window.Size() * Vector2(point), point.z});
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    return ViewportToWorldPoint({ScreenToViewportPoint(Vector2(point)), point.z});
}

Vector2 Camera::ScreenToViewportPoint(Vector2 point) const {
    const Rect pixels = PixelRect();
    return (point - pixels.Min()) / glm::max(pixels.Size(), LEAST_EXTENT);
}

Vector2 Camera::ViewportToScreenPoint(Vector2 point) const {
    const Rect pixels = PixelRect();
    return pixels.Min() + pixels.Size() * point;
}

Ray Camera::ViewportPointToRay(Vector2 point) const {
    const Rect window = WindowAt(1);
    const Vector3 direction = orthographic ? Math::FORWARD : Vector3(window.Min() + window.Size() * point, 1);
    return {ViewportToWorldPoint({point, nearClipPlane}), Owner().DirectionToWorld(Math::Normalize(direction))};
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    return ViewportPointToRay(ScreenToViewportPoint(point));
}

void Camera::OnEnable() {
    Roster<Camera>::Join(this);
}

void Camera::OnDisable() {
    Roster<Camera>::Leave(this);
}

Rect Camera::WindowAt(float distance) const {
    const float aspect = Aspect();
    float halfHeight = std::max(orthographicSize, LEAST_EXTENT);
    Vector2 shift;
    if (!orthographic && physical) {
        // Half the window's width is to the distance as half the sensor's is to the focal length;
        // dividing by the aspect turns it into half the height. At distance 50, with focal length
        // 50, sensor width 36 and aspect 2, this is 50 * 36 / (2 * 50 * 2) = 9, for a window 36
        // wide.
        halfHeight = distance * std::max(sensorSize.x, LEAST_EXTENT) / (2 * std::max(focalLength, 0.1f) * aspect);
        shift = lensShift;
    } else if (!orthographic) {
        halfHeight = distance * std::tan(Math::Clamp(fieldOfView, 0.01f, 179) * Math::DEG_TO_RAD / 2);
    }
    const Vector2 size = Vector2(aspect, 1) * (2 * halfHeight);
    return Rect::FromMinMax((shift - 0.5f) * size, (shift + 0.5f) * size);
}

bool Camera::DrawsBefore(const Camera& other) const {
    // False sorts before true, so a camera with a target comes before one without, even with an
    // order of 10 against 0.
    return std::pair(!targetTexture, order) < std::pair(!other.targetTexture, other.order);
}

} // namespace Orvane::Engine
