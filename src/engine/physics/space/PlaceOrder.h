#pragma once

#include <cstdint>

#include "engine/base/Math.h"

namespace Orvane::Engine::PlaceOrder {

/// Moves the low 21 bits of a number to every third bit.
inline uint64_t Spread(uint64_t bits) {
    bits &= 0x1fffff;
    bits = (bits | bits << 32) & 0x1f00000000ffff;
    bits = (bits | bits << 16) & 0x1f0000ff0000ff;
    bits = (bits | bits << 8) & 0x100f00f00f00f00f;
    bits = (bits | bits << 4) & 0x10c30c30c30c30c3;
    bits = (bits | bits << 2) & 0x1249249249249249;
    return bits;
}

/// Numbers blocks of this side along a curve that visits all of a block's neighbours before it moves far away, so that
/// things taken in this order are mostly near the one before, and find what it read still in the cache.
inline uint64_t NumberOf(Vector3 point, float blockSize) {
    constexpr float HALF_BLOCK_RANGE = 1 << 20;
    uint64_t number = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float block =
            Math::Clamp(std::floor(point[axis] / blockSize) + HALF_BLOCK_RANGE, 0, 2 * HALF_BLOCK_RANGE - 1);
        number |= Spread(static_cast<uint64_t>(block)) << axis;
    }
    return number;
}

} // namespace Orvane::Engine::PlaceOrder
