#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class SplashScreenManager;

/// How a splash view decides that it has ended. One that waits for a signal cannot be skipped.
enum class SplashScreenMode : int32_t { WaitUntilTheEndOfTheDuration, WaitUntilAnimationFinishes, WaitForASignal };

/// One view of the splash sequence, on a child of the SplashScreenManager.
class SplashScreen : public Component {
public:
    /// The parent's when unset.
    Ref<SplashScreenManager> splashScreenManager;
    SplashScreenMode splashScreenMode = SplashScreenMode::WaitUntilTheEndOfTheDuration;
    float splashScreenDuration = 0;
    bool showCursor = false;

    static void Describe(TypeBuilder<SplashScreen>& type);

    /// Shows the view, and is over when it has ended. The last view stays on screen.
    Task<> View();
    bool Viewing() const { return _viewing; }
    bool CanSkip() const { return _canSkip; }
    /// Its nominal length. Throws for a view that waits for an animation and has none.
    float GetDuration() const;

    /// Ends a view that is waiting for its signal.
    void Done();
    /// Ends a timed view at its next step, if it has been shown for long enough.
    void Skip();

protected:
    void OnCreate() override;
    void Update() override;

private:
    /// Waits in steps of a tenth of a second, between which a skip is noticed.
    Task<> Delay(float secondsDelay);
    Task<> CanSkipAfter(float secondes);

    Task<> _skipTimer;
    bool _isWaitingForSignal = false;
    bool _canSkip = false;
    bool _skipRequest = false;
    bool _viewing = false;
};

} // namespace Orvane
