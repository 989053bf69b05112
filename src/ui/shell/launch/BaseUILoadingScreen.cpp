/*
 * Runs the percentage, gauge and visibility that loading screens share. Begin and Finish bracket
 * one load, and a count of begun loads links the two.
 */
#include "ui/shell/launch/BaseUILoadingScreen.h"

namespace Orvane {

void ShowProgress(TextWrapper* label, Picture* gauge, float progress) {
    SetText(label, Text::Number(progress * 100, "N2") + "%");
    SetFillAmount(gauge, progress);
}

void BaseUILoadingScreen::Describe(TypeBuilder<BaseUILoadingScreen>& type) {
    // Before whatever might begin a load as it is created.
    type.Order(-10);
    type.Field("rootObject", &BaseUILoadingScreen::rootObject);
    type.Field("uiTextProgress", &BaseUILoadingScreen::uiTextProgress);
    type.Field("imageGage", &BaseUILoadingScreen::imageGage);
    type.Field("finishedDelay", &BaseUILoadingScreen::finishedDelay);
}

void BaseUILoadingScreen::Begin() {
    ++_loads;
    SetActive(rootObject, true);
    SetProgress(0);
}

Task<> BaseUILoadingScreen::Finish() {
    // Begin raises the count: if it is 1 here and 2 after the wait, a newer load owns the screen,
    // which must stay up.
    const uint64_t finished = _loads;
    SetProgress(1);
    co_await UnscaledDelay(finishedDelay);
    if (_loads == finished)
        SetActive(rootObject, false);
}

} // namespace Orvane
