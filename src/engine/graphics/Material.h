#pragma once

#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

class Texture;

/// How a surface combines with what is behind it. `Cutout` is solid where its alpha reaches the cutoff.
enum class Blending { Opaque, Cutout, Alpha, Additive };

/// How a surface looks: its colour times its texture times the mesh's vertex colours, under the scene's light.
class Material : public Asset {
public:
    static constexpr int OPAQUE_ORDER = 2000;
    static constexpr int TRANSPARENT_ORDER = 3000;

    Color color = Color::WHITE;
    Texture* texture = nullptr;
    Vector2 tiling{1};
    Vector2 offset;
    /// Light of its own, added whatever falls on it.
    Color emission = Color::BLACK;
    /// From 0, matt, to 1, like still water.
    float gloss = 0;
    bool lit = true;
    bool doubleSided = false;
    Blending blending = Blending::Opaque;
    float alphaCutoff = 0.5f;
    /// Lower is drawn earlier; -1 leaves it to the blending.
    int drawOrder = -1;
    /// Named numbers. "_DstBlend" overrules `blending` (0 is opaque, 1 additive and any other blended by alpha),
    /// "_ZWrite" says whether depth is written, and "_ZPrepass" other than 0 has a blended surface lay its depth
    /// before its colour, so that it shows as one sheet: only its nearest face tints what is behind it. Such sheets are
    /// blended after everything else, so that their depth hides nothing that is blended.
    OrderedMap<std::string, float> properties;
    /// Named switches that are on. "_ALPHATEST_ON" makes a cutout of what `properties` make opaque.
    std::vector<std::string> keywords;

    static void Describe(TypeBuilder<Material>& type);

    void SetKeyword(const std::string& keyword, bool on);
    /// A copy that belongs to the caller.
    std::unique_ptr<Material> Clone() const;

    Blending EffectiveBlending() const;
    int EffectiveDrawOrder() const;
    bool IsTransparent() const { return EffectiveBlending() >= Blending::Alpha; }
    bool WritesDepth() const;
    bool WritesDepthFirst() const;
};

} // namespace Orvane::Engine
