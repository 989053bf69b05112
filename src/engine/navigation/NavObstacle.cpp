/*
 * Reports an obstacle to the NavigationSystem when it is enabled, moved or reshaped, and withdraws
 * it when disabled.
 */
#include "engine/navigation/NavObstacle.h"

#include "engine/navigation/NavigationSystem.h"

namespace Orvane::Engine {

void NavObstacle::Describe(TypeBuilder<NavObstacle>& type) {
    type.Field("shape", &NavObstacle::_shape);
    type.Field("center", &NavObstacle::_center);
    type.Field("size", &NavObstacle::_size);
}

void NavObstacle::SetShape(Shape shape, Vector3 center, Vector3 size) {
    _shape = shape;
    _center = center;
    _size.value = size;
    // A disabled obstacle only stores the values; OnEnable reports it later.
    if (IsActiveAndEnabled())
        NavigationSystem::Get().NoteChanged(*this);
}

Convex NavObstacle::MakeVolume() const {
    const Vector3 center = Owner().PointToWorld(_center);
    // The absolute value keeps a mirrored object's extents positive. Size (2, 4, 1) at scale (1,
    // 1, -1) stays (2, 4, 1): a box with half extents (1, 2, 0.5), or a capsule given 4 and a
    // radius of 1.
    const Vector3 size = glm::abs(_size.value * Owner().Scale());
    if (_shape == Shape::Capsule)
        return Capsule::Along(center, Owner().Up(), size.y, std::max(size.x, size.z) / 2);
    return OrientedBox{center, size / 2.0f, Owner().Rotation()};
}

void NavObstacle::OnEnable() {
    WatchPose(true);
    NavigationSystem::Get().NoteChanged(*this);
}

void NavObstacle::OnDisable() {
    WatchPose(false);
    NavigationSystem::Get().Remove(*this);
}

void NavObstacle::OnPoseChanged() {
    NavigationSystem::Get().NoteChanged(*this);
}

} // namespace Orvane::Engine
