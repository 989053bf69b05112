#pragma once

#include <array>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace Orvane::Engine::Platform {

/// What every shader knows about the camera and the light, laid out as the block `View`. Colours are linear.
struct ViewUniforms {
    static constexpr int MAX_LAMPS = 8;

    Matrix4 worldToClip;
    Matrix4 clipToWorld;
    Matrix4 worldToShadow;
    Vector4 eye;
    /// w: how much brighter the ambient light is on that side.
    Vector4 towardSun;
    Vector4 sunColor;
    Vector4 ambientAbove;
    Vector4 ambientBelow;
    Vector4 zenithColor;
    Vector4 horizonColor;
    Vector4 fogColor;
    float fogStart = 0;
    float fogPerUnit = 0;
    float shadowDistance = 0;
    float shadowStrength = 0;
    /// One texel of the shadow map, as a share of its side.
    float shadowTexel = 0;
    /// How far off a surface its shadow is looked up.
    float shadowLift = 0;
    /// w: 1 over the square of the range.
    alignas(16) std::array<Vector4, MAX_LAMPS> lampPlaces;
    std::array<Vector4, MAX_LAMPS> lampColors;
};

inline Vector4 ToLinearVector(Color color) {
    const Color linear = color.ToLinear();
    return {linear.r, linear.g, linear.b, linear.a};
}

} // namespace Orvane::Engine::Platform
