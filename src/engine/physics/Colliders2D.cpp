/*
 * Turns the settings of the 2D shapes into hulls in the plane. All three go through PlaceRectangle
 * for position, scale and turn, and the round ones then fit a capsule to that rectangle.
 */
#include "engine/physics/Colliders2D.h"

namespace Orvane::Engine {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
    type.Base<Collider2D>();
    type.Field("center", &BoxCollider2D::_center);
    type.Field("size", &BoxCollider2D::_size);
}

Convex BoxCollider2D::MakeHull() const {
    return PlaceRectangle(_center, Size());
}

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type) {
    type.Base<Collider2D>();
    type.Field("center", &CircleCollider2D::_center);
    type.Field("radius", &CircleCollider2D::_radius);
}

Convex CircleCollider2D::MakeHull() const {
    const OrientedBox frame = PlaceRectangle(_center, Vector2(2 * Radius()));
    // The half extents are the radius scaled along each axis, and the larger wins: radius 0.5 at
    // scale (2, 3) gives (1, 1.5), so a radius of 1.5.
    return Capsule::Sphere(frame.center, std::max(frame.halfExtents.x, frame.halfExtents.y));
}

void CapsuleCollider2D::Describe(TypeBuilder<CapsuleCollider2D>& type) {
    type.Base<Collider2D>();
    type.Field("center", &CapsuleCollider2D::_center);
    type.Field("size", &CapsuleCollider2D::_size);
}

Convex CapsuleCollider2D::MakeHull() const {
    const auto [center, half, rotation] = PlaceRectangle(_center, Size());
    // The long side is chosen after scaling, so an uneven scale can lay the capsule over. Size
    // (0.5, 1) at scale (4, 1) has half extents (1, 0.5) and makes one along the object's X, 2
    // long with radius 0.5. Equal sides make a disc.
    return Capsule::Along(center, rotation * (half.x > half.y ? Math::RIGHT : Math::UP), 2 * std::max(half.x, half.y),
                          std::min(half.x, half.y));
}

} // namespace Orvane::Engine
