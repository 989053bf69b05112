#pragma once

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

// Centres and sizes are in the object's own space.

/// A rectangle that turns and scales with its object.
class BoxCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<BoxCollider2D>& type);

    Vector2 Center() const { return _center; }
    void SetCenter(Vector2 center) { Reshape(_center, center); }
    Vector2 Size() const { return _size.value; }
    void SetSize(Vector2 size) { Reshape(_size.value, size); }

protected:
    Convex MakeHull() const override;

private:
    Vector2 _center;
    Positive<Vector2> _size{Vector2(1)};
};

/// A disc, which takes the larger of its object's scales.
class CircleCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<CircleCollider2D>& type);

    Vector2 Center() const { return _center; }
    void SetCenter(Vector2 center) { Reshape(_center, center); }
    float Radius() const { return _radius.value; }
    void SetRadius(float radius) { Reshape(_radius.value, radius); }

protected:
    Convex MakeHull() const override;

private:
    Vector2 _center;
    Positive<float> _radius{0.5f};
};

/// A rectangle whose two shorter sides are rounded off.
class CapsuleCollider2D : public Collider2D {
public:
    static void Describe(TypeBuilder<CapsuleCollider2D>& type);

    Vector2 Center() const { return _center; }
    void SetCenter(Vector2 center) { Reshape(_center, center); }
    Vector2 Size() const { return _size.value; }
    void SetSize(Vector2 size) { Reshape(_size.value, size); }

protected:
    Convex MakeHull() const override;

private:
    Vector2 _center;
    Positive<Vector2> _size{Vector2(0.5f, 1)};
};

} // namespace Orvane::Engine
