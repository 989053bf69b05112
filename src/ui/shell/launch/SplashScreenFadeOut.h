#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// Shows the last frame of the splash screens on the Picture of its object, and fades it away.
class SplashScreenFadeOut : public Component {
public:
    float duration = 0.5f;
    /// Destroys the root of its whole tree.
    bool destroyWhenFinished = true;

    static void Describe(TypeBuilder<SplashScreenFadeOut>& type);

    Task<> FadeOut();
    void ImageAlpha(float alpha);

protected:
    // The scene's first frame is drawn before anything in it starts, and must already be covered.
    void OnCreate() override { Play(); }

private:
    Task<> Play();
};

} // namespace Orvane
