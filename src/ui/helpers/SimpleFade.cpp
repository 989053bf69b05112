#include "ui/helpers/SimpleFade.h"

namespace Orvane {

void SimpleFade::Describe(TypeBuilder<SimpleFade>& type) {
    type.Field("awakeAlpha", &SimpleFade::awakeAlpha);
    type.Field("currentFadeState", &SimpleFade::currentFadeState);
    type.Field("fadeSpeed", &SimpleFade::fadeSpeed);
    type.Operation("FadeIn", &SimpleFade::FadeIn);
    type.Operation("FadeOut", &SimpleFade::FadeOut);
    type.Operation("PrepareToFadeIn", &SimpleFade::PrepareToFadeIn);
    type.Operation("PrepareToFadeOut", &SimpleFade::PrepareToFadeOut);
}

void SimpleFade::Build(SceneObject& canvas) {
    _curtain = canvas.AddComponent<Engine::Picture>();
    _curtain->SetPointerTarget(false);
    _curtain->SetColor(Color::BLACK.WithAlpha(_alpha));
}

void SimpleFade::Update() {
    if (currentFadeState == FadeState::None)
        return;
    _alpha = StepFade(_alpha, currentFadeState, fadeSpeed);
    _curtain->SetColor(Color::BLACK.WithAlpha(_alpha));
}

void SimpleFade::Begin(FadeState state, float alpha) {
    currentFadeState = state;
    _alpha = alpha;
}

} // namespace Orvane
