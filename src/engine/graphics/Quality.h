#pragma once

#include <cstdint>

namespace Orvane::Engine {

enum class AnisotropicFiltering { Disabled, PerTexture, Forced };
enum class ShadowQuality { None, Hard, Soft };

/// How much work a frame may take. Choosing a level sets all the values; each can then be changed by itself.
/// A setter ignores a level or mode that does not exist, and clamps a number into its range.
class Quality {
public:
    /// Low, medium and high.
    static constexpr int LEVEL_COUNT = 3;
    static constexpr float MAX_SHADOW_DISTANCE = 150;

    static Quality& Current();

    int Level() const { return _level; }
    void SetLevel(int level);

    /// Samples a pixel: 0, 2, 4 or 8.
    int AntiAliasing() const { return _antiAliasing; }
    void SetAntiAliasing(int samples);
    AnisotropicFiltering Anisotropy() const { return _anisotropy; }
    void SetAnisotropy(AnisotropicFiltering mode);
    /// How often the textures of meshes are halved, from 0 to 3.
    int TextureReduction() const { return _textureReduction; }
    void SetTextureReduction(int halvings);
    ShadowQuality Shadows() const { return _shadows; }
    void SetShadows(ShadowQuality quality);
    float ShadowDistance() const { return _shadowDistance; }
    void SetShadowDistance(float distance);
    /// The size at which scenes are drawn, from 0.1 to 1 of the screen's. The UI stays sharp.
    float ResolutionScale() const { return _resolutionScale; }
    void SetResolutionScale(float scale);

    /// These two are kept for a renderer that has such effects; the present one has neither.
    bool SoftParticles() const { return _softParticles; }
    void SetSoftParticles(bool on) { _softParticles = on; }
    bool ReflectionProbes() const { return _reflectionProbes; }
    void SetReflectionProbes(bool on) { _reflectionProbes = on; }

    /// Only the level sets these: the side of the shadow map in pixels, and how many lamps light one view.
    int ShadowMapSize() const { return _shadowMapSize; }
    int LampLimit() const { return _lampLimit; }

private:
    // These are the highest level's.
    int _level = LEVEL_COUNT - 1;
    int _antiAliasing = 4;
    AnisotropicFiltering _anisotropy = AnisotropicFiltering::PerTexture;
    int _textureReduction = 0;
    ShadowQuality _shadows = ShadowQuality::Soft;
    float _shadowDistance = 50;
    float _resolutionScale = 1;
    bool _softParticles = true;
    bool _reflectionProbes = true;
    int _shadowMapSize = 2048;
    int _lampLimit = 8;
};

} // namespace Orvane::Engine
