#pragma once

#include "core/helpers/FadeState.h"
#include "engine/widgets/graphics/Picture.h"
#include "ui/helpers/Overlay.h"

namespace Orvane {

/// A black curtain over the screen. It is the curtain that fades in or out.
class SimpleFade : public Overlay {
public:
    float awakeAlpha = 1;
    FadeState currentFadeState = FadeState::None;
    float fadeSpeed = 0.2f;

    static void Describe(TypeBuilder<SimpleFade>& type);

    void FadeIn() { Begin(FadeState::FadeIn, 0); }
    void FadeOut() { Begin(FadeState::FadeOut, 1); }
    // These end a fade, and leave the curtain as it is until the next.
    void PrepareToFadeIn() { Begin(FadeState::None, 0); }
    void PrepareToFadeOut() { Begin(FadeState::None, 1); }

protected:
    void OnCreate() override { _alpha = awakeAlpha; }
    void Build(SceneObject& canvas) override;
    void Update() override;

private:
    void Begin(FadeState state, float alpha);

    float _alpha = 0;
    Ref<Engine::Picture> _curtain;
};

} // namespace Orvane
