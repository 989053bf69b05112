/*
 * Answers containment, overlap and ray questions about boxes, rectangles and planes. Box tests go
 * through Min and Max, which are worked out from centre and size, and both Encapsulate forms
 * rebuild the box from corners. Box faces count as inside, while Rect leaves out its upper edges.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Engine {

bool Bounds::Contains(Vector3 point) const {
    return glm::all(glm::greaterThanEqual(point, Min())) && glm::all(glm::lessThanEqual(point, Max()));
}

bool Bounds::Intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::greaterThanEqual(Max(), other.Min()));
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    return glm::clamp(point, Min(), Max());
}

std::optional<float> Bounds::Intersect(const Ray& ray) const {
    const Vector3 toMin = Min() - ray.origin;
    const Vector3 toMax = Max() - ray.origin;
    // The ray is in the box while it is between both faces on each axis. Starting at 0 cuts off
    // what lies behind the origin.
    float entry = 0;
    float exit = Math::INFINITE;
    for (int axis = 0; axis < 3; ++axis) {
        // Dividing by 0 could give NaN on a face; such a ray hits only if it starts between the
        // two faces.
        if (ray.direction[axis] == 0) {
            if (toMin[axis] > 0 || toMax[axis] < 0)
                return std::nullopt;
            continue;
        }
        const float first = toMin[axis] / ray.direction[axis];
        const float second = toMax[axis] / ray.direction[axis];
        entry = std::max(entry, std::min(first, second));
        exit = std::min(exit, std::max(first, second));
    }
    return entry <= exit ? std::optional(entry) : std::nullopt;
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    Bounds result{Math::TransformPoint(matrix, center), {}};
    // A cube of size 1 turned by 45 degrees about z gets 0.707 + 0.707, about 1.41, on x and y.
    for (int axis = 0; axis < 3; ++axis)
        result.size += glm::abs(Vector3(matrix[axis])) * size[axis];
    return result;
}

void Bounds::Encapsulate(Vector3 point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Rect::Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Rect::Overlaps(const Rect& other) const {
    return glm::all(glm::lessThan(Min(), other.Max())) && glm::all(glm::greaterThan(Max(), other.Min()));
}

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    // Without the outer max, rectangles that lie apart would give a negative size.
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

Plane Plane::Through(Vector3 point, Vector3 normal) {
    normal = Math::Normalize(normal);
    return {normal, -glm::dot(normal, point)};
}

std::optional<float> Plane::Intersect(const Ray& ray) const {
    // Both signs flip together behind the plane: 3 below it, moving straight up, gives -3 / -1 =
    // 3.
    const float approach = -glm::dot(normal, ray.direction);
    if (std::abs(approach) < 1e-6f)
        return std::nullopt;
    const float along = DistanceTo(ray.origin) / approach;
    return along >= 0 ? std::optional(along) : std::nullopt;
}

} // namespace Orvane::Engine
