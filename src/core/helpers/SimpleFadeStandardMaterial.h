#pragma once

#include "core/helpers/FadeState.h"

namespace Orvane::Engine {
class Drawable;
class Material;
} // namespace Orvane::Engine

namespace Orvane {

/// Makes a material blend by the alpha given, below 1, or draw opaque again at 1.
void SetStandardMaterialAlpha(Engine::Material& material, float alpha);

/// Fades everything that is drawn at or below its object, on materials of their own.
class SimpleFadeStandardMaterial : public Component {
public:
    FadeState currentFadeState = FadeState::None;
    float fadeSpeed = 0.2f;

    static void Describe(TypeBuilder<SimpleFadeStandardMaterial>& type);

    void FadeIn() { currentFadeState = FadeState::FadeIn; }
    void FadeOut() { currentFadeState = FadeState::FadeOut; }

protected:
    void OnStart() override;
    void Update() override;

private:
    float _alpha = 1;
    std::vector<Ref<Engine::Drawable>> _renderers;
};

} // namespace Orvane
