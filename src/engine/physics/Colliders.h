#pragma once

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

// Centres and sizes are in the object's own space.

/// A box that turns and scales with its object.
class BoxCollider : public Collider3D {
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { Reshape(_center, center); }
    Vector3 Size() const { return _size.value; }
    void SetSize(Vector3 size) { Reshape(_size.value, size); }

protected:
    Convex MakeHull() const override;

private:
    Vector3 _center;
    Positive<Vector3> _size{Vector3(1)};
};

/// A sphere, which takes the largest of its object's scales.
class SphereCollider : public Collider3D {
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { Reshape(_center, center); }
    float Radius() const { return _radius.value; }
    void SetRadius(float radius) { Reshape(_radius.value, radius); }

protected:
    Convex MakeHull() const override;

private:
    Vector3 _center;
    Positive<float> _radius{0.5f};
};

/// A cylinder with round ends, along one of its object's axes.
class CapsuleCollider : public Collider3D {
public:
    enum class Axis { X, Y, Z };

    static void Describe(TypeBuilder<CapsuleCollider>& type);

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { Reshape(_center, center); }
    float Radius() const { return _radius.value; }
    void SetRadius(float radius) { Reshape(_radius.value, radius); }
    /// From tip to tip. One of less than twice the radius makes a sphere.
    float Height() const { return _height.value; }
    void SetHeight(float height) { Reshape(_height.value, height); }
    Axis GetAxis() const { return _axis; }
    void SetAxis(Axis axis) { Reshape(_axis, axis); }

protected:
    Convex MakeHull() const override;

private:
    Vector3 _center;
    Positive<float> _radius{0.5f};
    Positive<float> _height{2};
    Axis _axis = Axis::Y;
};

} // namespace Orvane::Engine
