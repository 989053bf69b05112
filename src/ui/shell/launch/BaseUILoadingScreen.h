#pragma once

#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// Shows a share as "45.00%" and on a gauge. Either may be null.
void ShowProgress(TextWrapper* label, Picture* gauge, float progress);

/// What the two loading screens share: a screen with a percentage and a gauge, which starts hidden.
class BaseUILoadingScreen : public Component {
public:
    Ref<SceneObject> rootObject;
    Ref<TextWrapper> uiTextProgress;
    Ref<Picture> imageGage;
    /// For how many seconds the full gauge stays.
    float finishedDelay = 0.25f;

    static void Describe(TypeBuilder<BaseUILoadingScreen>& type);

protected:
    void SetProgress(float progress) { ShowProgress(uiTextProgress, imageGage, progress); }
    void Begin();
    /// Fills the gauge, waits and hides the screen, unless another load has begun meanwhile.
    Task<> Finish();

private:
    uint64_t _loads = 0;
};

} // namespace Orvane
