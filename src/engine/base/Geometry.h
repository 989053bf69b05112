#pragma once

#include <optional>

#include "engine/base/Math.h"

namespace Orvane::Engine {

/// A half-line. The direction is expected to be of length 1.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 size;

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, max - min}; }

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }

    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    /// How far along the ray it enters the box; 0 when it starts inside.
    std::optional<float> Intersect(const Ray& ray) const;
    /// The smallest box that holds this one after the transformation.
    Bounds Transformed(const Matrix4& matrix) const;

    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);

    bool operator==(const Bounds&) const = default;
};

/// An axis-aligned rectangle, given by its lowest corner.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() * 0.5f; }

    /// The upper edges are outside.
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    /// Of no width or height when the two do not overlap.
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// The points p for which dot(normal, p) + distance is 0.
struct Plane {
    Vector3 normal;
    float distance = 0;

    static Plane Through(Vector3 point, Vector3 normal);

    /// Positive on the side that the normal points to.
    float DistanceTo(Vector3 point) const { return glm::dot(normal, point) + distance; }
    std::optional<float> Intersect(const Ray& ray) const;
};

} // namespace Orvane::Engine
