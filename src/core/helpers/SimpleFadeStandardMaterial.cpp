/*
 * Steps one alpha towards 0 or 1 and writes it each frame to the materials of the drawables found
 * at start. The blend settings follow from the alpha alone, so a material turns transparent as a
 * fade leaves 1 and opaque when it returns. Drawables added later are not faded.
 */
#include "core/helpers/SimpleFadeStandardMaterial.h"

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Material.h"

namespace Orvane {

void SetStandardMaterialAlpha(Engine::Material& material, float alpha) {
    // Every setting below hangs on this one test, so that blending, depth writing and draw order
    // switch together.
    const bool isOpaque = alpha >= 1;
    material.properties["_SrcBlend"] = isOpaque ? 1 : 5;
    material.properties["_DstBlend"] = isOpaque ? 0 : 10;
    material.properties["_ZWrite"] = isOpaque ? 1 : 0;
    material.SetKeyword("_ALPHATEST_ON", false);
    material.SetKeyword("_ALPHABLEND_ON", !isOpaque);
    material.SetKeyword("_ALPHAPREMULTIPLY_ON", false);
    material.drawOrder = isOpaque ? -1 : Engine::Material::TRANSPARENT_ORDER;
    material.color.a = alpha;
}

void SimpleFadeStandardMaterial::Describe(TypeBuilder<SimpleFadeStandardMaterial>& type) {
    type.Field("currentFadeState", &SimpleFadeStandardMaterial::currentFadeState);
    type.Field("fadeSpeed", &SimpleFadeStandardMaterial::fadeSpeed);
    type.Operation("FadeIn", &SimpleFadeStandardMaterial::FadeIn);
    type.Operation("FadeOut", &SimpleFadeStandardMaterial::FadeOut);
}

void SimpleFadeStandardMaterial::OnStart() {
    // Kept as Refs, so that Update can skip a drawable destroyed since.
    const std::vector<Engine::Drawable*> found = FindAllInChildren<Engine::Drawable>();
    _renderers.assign(found.begin(), found.end());
}

void SimpleFadeStandardMaterial::Update() {
    // At the default speed of 0.2 a full fade takes five seconds. At rest the alpha stays the same
    // but is still written, over any value set elsewhere.
    _alpha = StepFade(_alpha, currentFadeState, fadeSpeed);
    for (Engine::Drawable* renderer : _renderers) {
        if (!renderer)
            continue;
        for (Engine::Material* material : renderer->OwnMaterials()) {
            if (material)
                SetStandardMaterialAlpha(*material, _alpha);
        }
    }
}

} // namespace Orvane
