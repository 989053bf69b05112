/*
 * Holds the quality settings that the whole program shares through Current. SetLevel goes back to
 * the defaults and then lowers them in stages, so it discards any value that was set by itself
 * before; the other setters check one value each.
 */
#include "engine/graphics/Quality.h"

#include "engine/base/Math.h"

namespace Orvane::Engine {

Quality& Quality::Current() {
    static Quality current;
    return current;
}

void Quality::SetLevel(int level) {
    if (level < 0 || level >= LEVEL_COUNT)
        return;
    *this = {};
    // Must follow the reset above, which puts the level back to the highest.
    _level = level;
    // Level 0 passes through both blocks, and the second overrides the first: its shadow distance
    // goes from 50 to 35 to 25.
    if (level <= 1) {
        _antiAliasing = 0;
        _anisotropy = AnisotropicFiltering::Disabled;
        _shadows = ShadowQuality::Hard;
        _shadowDistance = 35;
        _shadowMapSize = 1536;
        _lampLimit = 4;
        _softParticles = _reflectionProbes = false;
    }
    if (level == 0) {
        _textureReduction = 1;
        _shadows = ShadowQuality::None;
        _shadowDistance = 25;
        _shadowMapSize = 1024;
        _resolutionScale = 0.75f;
    }
}

void Quality::SetAntiAliasing(int samples) {
    if (samples == 0 || samples == 2 || samples == 4 || samples == 8)
        _antiAliasing = samples;
}

void Quality::SetAnisotropy(AnisotropicFiltering mode) {
    if (mode >= AnisotropicFiltering::Disabled && mode <= AnisotropicFiltering::Forced)
        _anisotropy = mode;
}

void Quality::SetTextureReduction(int halvings) {
    if (halvings >= 0 && halvings <= 3)
        _textureReduction = halvings;
}

void Quality::SetShadows(ShadowQuality quality) {
    if (quality >= ShadowQuality::None && quality <= ShadowQuality::Soft)
        _shadows = quality;
}

void Quality::SetShadowDistance(float distance) {
    // NaN is refused first because comparisons with it are false, so clamping cannot be relied on
    // to remove it.
    if (!std::isnan(distance))
        _shadowDistance = Math::Clamp(distance, 0, MAX_SHADOW_DISTANCE);
}

void Quality::SetResolutionScale(float scale) {
    if (!std::isnan(scale))
        _resolutionScale = Math::Clamp(scale, 0.1f, 1);
}

} // namespace Orvane::Engine
