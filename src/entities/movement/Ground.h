#pragma once

#include "engine/base/Math.h"

namespace Orvane {

/// An offset without its height.
inline Engine::Vector3 OverGround(Engine::Vector3 offset) {
    return {offset.x, 0, offset.z};
}

inline float GroundDistance(Engine::Vector3 from, Engine::Vector3 to) {
    return Engine::Math::Length(OverGround(to - from));
}

} // namespace Orvane
