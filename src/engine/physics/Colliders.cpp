/*
 * Turns the settings of the 3D box, sphere and capsule into world-space hulls. Each MakeHull reads
 * the object's present pose and scale and stores nothing; the base class decides when to call it
 * and keeps the result.
 */
#include "engine/physics/Colliders.h"

namespace Orvane::Engine {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Base<Collider3D>();
    type.Field("center", &BoxCollider::_center);
    type.Field("size", &BoxCollider::_size);
}

Convex BoxCollider::MakeHull() const {
    // The absolute value keeps the half extents positive on a mirrored object: size (1, 2, 1) at
    // scale (-2, 1, 1) gives (1, 1, 0.5).
    return OrientedBox{Owner().PointToWorld(_center), glm::abs(Size() * Owner().Scale()) / 2.0f, Owner().Rotation()};
}

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Base<Collider3D>();
    type.Field("center", &SphereCollider::_center);
    type.Field("radius", &SphereCollider::_radius);
}

Convex SphereCollider::MakeHull() const {
    const Vector3 scale = glm::abs(Owner().Scale());
    // A sphere cannot stretch, so the largest scale sets its radius and no axis is undersized:
    // radius 0.5 at scale (1, -3, 2) gives 1.5.
    return Capsule::Sphere(Owner().PointToWorld(_center), std::abs(Radius()) * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Base<Collider3D>();
    type.Field("center", &CapsuleCollider::_center);
    type.Field("radius", &CapsuleCollider::_radius);
    type.Field("height", &CapsuleCollider::_height);
    type.Field("axis", &CapsuleCollider::_axis);
}

Convex CapsuleCollider::MakeHull() const {
    const int along = static_cast<int>(_axis);
    const Vector3 scale = glm::abs(Owner().Scale());
    Vector3 direction;
    direction[along] = 1;
    // The height takes the scale along the axis, and the radius the larger of the other two, which
    // the remainder finds by wrapping round. For Y these are Z and X: height 2 and radius 0.5 at
    // scale (1, 3, 2) give 6 and 1.
    return Capsule::Along(Owner().PointToWorld(_center), Owner().DirectionToWorld(direction), Height() * scale[along],
                          Radius() * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]));
}

} // namespace Orvane::Engine
