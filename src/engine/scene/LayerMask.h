#pragma once

#include <cstdint>

namespace Orvane::Engine {

inline constexpr int LAYER_COUNT = 32;

/// A set of layers, which converts to and from its bits. Content lists the layers' numbers, or says "all".
struct LayerMask {
    int32_t bits = 0;

    constexpr LayerMask(int32_t layerBits = 0) : bits(layerBits) {}

    static constexpr LayerMask All() { return ~0; }
    static constexpr LayerMask Of(int layer) { return static_cast<int32_t>(1u << (layer & (LAYER_COUNT - 1))); }

    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr operator int32_t() const { return bits; }
};

} // namespace Orvane::Engine
