/*
 * Converts vectors, rotations and poses between the engine's types and Bullet's, component by
 * component and without scaling.
 */
#pragma once

#include <LinearMath/btTransform.h>

#include "engine/base/Math.h"

namespace Orvane::Engine {

// Bullet has no handedness of its own, so coordinates pass through unchanged.

inline btVector3 ToBullet(Vector3 vector) {
    return {vector.x, vector.y, vector.z};
}

inline btQuaternion ToBullet(Quaternion rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

inline Quaternion FromBullet(const btQuaternion& rotation) {
    // The engine's quaternion takes w first, whereas Bullet's takes it last; swapping them would
    // still compile but give another rotation.
    return {rotation.w(), rotation.x(), rotation.y(), rotation.z()};
}

} // namespace Orvane::Engine
