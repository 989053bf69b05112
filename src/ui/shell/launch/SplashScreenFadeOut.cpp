/*
 * Covers the start of what follows the splash with the picture left in the manager's lastScreen,
 * and fades it out in unscaled time. Without a picture it goes straight to transparent.
 */
#include "ui/shell/launch/SplashScreenFadeOut.h"

#include "ui/shell/UIVocabulary.h"
#include "ui/shell/launch/SplashScreenManager.h"

namespace Orvane {

void SplashScreenFadeOut::Describe(TypeBuilder<SplashScreenFadeOut>& type) {
    type.Field("duration", &SplashScreenFadeOut::duration);
    type.Field("destroyWhenFinished", &SplashScreenFadeOut::destroyWhenFinished);
}

Task<> SplashScreenFadeOut::Play() {
    const Ref<Picture> picture = GetComponent<Picture>();
    if (picture && SplashScreenManager::lastScreen) {
        picture->SetTexture(std::move(SplashScreenManager::lastScreen));
        co_await FadeOut();
        picture->SetTexture(nullptr);
    }
    ImageAlpha(0);
    // The whole hierarchy goes, not just this object.
    if (destroyWhenFinished)
        Destroy(&Owner().Root());
}

Task<> SplashScreenFadeOut::FadeOut() {
    const double start = Time::UnscaledNow();
    // With a duration of 2, half a second in gives 1 - 0.5 / 2 = 0.75. A duration of 0 skips the
    // loop, and so the division.
    for (double elapsed = 0; elapsed < duration; elapsed = Time::UnscaledNow() - start) {
        ImageAlpha(static_cast<float>(1 - elapsed / duration));
        co_await NextFrame();
    }
    ImageAlpha(0);
}

void SplashScreenFadeOut::ImageAlpha(float alpha) {
    if (Picture* picture = GetComponent<Picture>())
        picture->SetColor(picture->GetColor().WithAlpha(alpha));
}

} // namespace Orvane
