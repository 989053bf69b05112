/*
 * Registers a material's fields and settles how it is drawn. Entries in `properties` come before
 * the plain fields: EffectiveBlending reads them first, and draw order and depth writing follow
 * from its result through IsTransparent. Nothing is cached, so a changed property counts at the
 * next call.
 */
#include "engine/graphics/Material.h"

#include "engine/graphics/Texture.h"

namespace Orvane::Engine {

void Material::Describe(TypeBuilder<Material>& type) {
    type.Field("color", &Material::color);
    type.Field("texture", &Material::texture);
    type.Field("tiling", &Material::tiling);
    type.Field("offset", &Material::offset);
    type.Field("emission", &Material::emission);
    type.Field("gloss", &Material::gloss);
    type.Field("lit", &Material::lit);
    type.Field("doubleSided", &Material::doubleSided);
    type.Field("blending", &Material::blending);
    type.Field("alphaCutoff", &Material::alphaCutoff);
    type.Field("drawOrder", &Material::drawOrder);
    type.Field("properties", &Material::properties);
    type.Field("keywords", &Material::keywords);
}

void Material::SetKeyword(const std::string& keyword, bool on) {
    // Erasing first keeps a keyword from being listed twice when it is switched on again.
    std::erase(keywords, keyword);
    if (on)
        keywords.push_back(keyword);
}

std::unique_ptr<Material> Material::Clone() const {
    std::unique_ptr<Material> copy = Construct<Material>();
    TypeOf<Material>().CopyFields(this, copy.get(), true);
    copy->SetAssetName(AssetName());
    return copy;
}

Blending Material::EffectiveBlending() const {
    const float* destination = properties.empty() ? nullptr : Find(properties, "_DstBlend");
    if (!destination)
        return blending;
    // The keyword counts only beside a "_DstBlend" of 0; without that entry `blending` decides
    // alone.
    if (*destination == 0)
        return Contains(keywords, "_ALPHATEST_ON") ? Blending::Cutout : Blending::Opaque;
    return *destination == 1 ? Blending::Additive : Blending::Alpha;
}

int Material::EffectiveDrawOrder() const {
    // With -1, an Alpha material gets 3000 and a Cutout one 2000. 0 is an order like any other,
    // not an unset one.
    return drawOrder >= 0 ? drawOrder : IsTransparent() ? TRANSPARENT_ORDER : OPAQUE_ORDER;
}

bool Material::WritesDepth() const {
    return ValueOr(properties, "_ZWrite", IsTransparent() ? 0 : 1) != 0;
}

bool Material::WritesDepthFirst() const {
    return IsTransparent() && ValueOr(properties, "_ZPrepass", 0) != 0;
}

} // namespace Orvane::Engine
