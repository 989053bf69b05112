/*
 * Measures a collider as a box that turns with its object, then asks the physics engine what that
 * box overlaps. The overlap test builds on the measurement, and both work for 2D and 3D colliders.
 */
#include "core/ColliderUtils.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"

namespace Orvane::GenericUtils {

ActualSizeBounds GetActualSizeBoundsPoints(const Engine::Collider& collider) {
    SceneObject& object = collider.Owner();
    // GetBounds is aligned to the world's axes and would swell around a turned object, so the
    // object is set upright while it is read. The local rotation is put back afterwards.
    const Quaternion localRotation = object.LocalRotation();
    object.SetRotation({});
    const Bounds upright = collider.GetBounds();
    object.SetLocalRotation(localRotation);

    ActualSizeBounds result{upright.size};
    for (int corner = 0; corner < Count(result.points); ++corner) {
        const Vector3 point = upright.Min() + upright.size * Vector3(corner & 1, corner >> 1 & 1, corner >> 2);
        result.points[corner] = object.Position() + object.DirectionToWorld(point - object.Position());
    }
    return result;
}

bool ColliderIntersect(const Engine::Collider& source, const Engine::Collider& dest, float sourceSizeRate) {
    const auto [fullSize, points] = GetActualSizeBoundsPoints(source);
    // Corners 0 and 7 are opposite ends, so their midpoint is the middle of the box.
    const Vector3 center = (points.front() + points.back()) * 0.5f;
    const Vector3 size = fullSize * sourceSizeRate;
    const Engine::QueryFilter filter(LayerMask::Of(dest.Owner().Layer()), Engine::TriggerMode::Include);
    if (source.Is2D())
        return Contains(Engine::Physics2D::OverlapBox(center, size, source.Owner().EulerAngles().z, filter), &dest);
    // The 3D box takes half extents, the 2D one above the full size.
    return Contains(Engine::Physics::OverlapBox({center, size * 0.5f, source.Owner().Rotation()}, filter), &dest);
}

} // namespace Orvane::GenericUtils
