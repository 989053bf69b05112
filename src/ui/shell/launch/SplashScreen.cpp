/*
 * Plays one splash view from start to end. View shows the object, starts the timer that unlocks
 * skipping, and then waits either for Done or for a duration cut into short steps. Key presses and
 * touches reach Skip through Update, which leaves a request for the stepped wait to pick up.
 */
#include "ui/shell/launch/SplashScreen.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/states/StateMachine.h"
#include "engine/input/Input.h"
#include "ui/shell/launch/SplashScreenManager.h"

namespace Orvane {
namespace {

const Engine::AnimationClip* FirstClipOf(const Engine::Animator* animator) {
    if (!animator || !animator->stateMachine)
        return nullptr;
    // Takes the first state that has a clip, in layer and state order, whichever state the
    // animator is in.
    for (const auto& layer : animator->stateMachine->layers) {
        for (const auto& state : layer.states) {
            if (state.motion.clip)
                return state.motion.clip;
        }
    }
    return nullptr;
}

} // namespace

void SplashScreen::Describe(TypeBuilder<SplashScreen>& type) {
    type.Field("splashScreenManager", &SplashScreen::splashScreenManager);
    type.Field("splashScreenMode", &SplashScreen::splashScreenMode);
    type.Field("splashScreenDuration", &SplashScreen::splashScreenDuration);
    type.Field("showCursor", &SplashScreen::showCursor);
    type.Operation("Done", &SplashScreen::Done);
    type.Operation("Skip", &SplashScreen::Skip);
}

void SplashScreen::OnCreate() {
    if (!splashScreenManager && Owner().Parent())
        splashScreenManager = Owner().Parent()->GetComponent<SplashScreenManager>();
}

void SplashScreen::Update() {
    if (Engine::Input::WasAnyKeyPressed() || !Engine::Input::Touches().empty())
        Skip();
}

Task<> SplashScreen::View() {
    // A request left from an earlier showing would end this one at its first step.
    _skipRequest = false;
    _viewing = true;
    _isWaitingForSignal = splashScreenMode == SplashScreenMode::WaitForASignal;
    Owner().SetActive(true);
    Engine::Input::SetCursorVisible(showCursor);
    // A timer still running from an earlier showing could unlock skipping too early in this one.
    _skipTimer.Stop();
    _skipTimer = CanSkipAfter(splashScreenManager ? splashScreenManager->timeBeforeSkip : 0);

    if (splashScreenMode == SplashScreenMode::WaitForASignal)
        co_await Engine::Until([this] { return !_isWaitingForSignal; });
    else
        co_await Delay(GetDuration());

    _viewing = false;
    // The last child stays active, so the screen is not left bare when the sequence ends.
    if (Owner().Parent() && Owner().Parent()->Children().back() != &Owner())
        Owner().SetActive(false);
}

float SplashScreen::GetDuration() const {
    if (splashScreenMode != SplashScreenMode::WaitUntilAnimationFinishes)
        return splashScreenMode == SplashScreenMode::WaitForASignal ? 0 : splashScreenDuration;
    const Engine::AnimationClip* clip = FirstClipOf(GetComponent<Engine::Animator>());
    if (!clip)
        throw std::runtime_error(fmt::format("The splash view {} has no animation to wait for", Owner().Name()));
    return clip->Length();
}

void SplashScreen::Done() {
    _isWaitingForSignal = false;
}

void SplashScreen::Skip() {
    // Clearing the flag makes one press count once; it is set again only by the timer of the next
    // View.
    if (_canSkip && splashScreenMode != SplashScreenMode::WaitForASignal) {
        _canSkip = false;
        _skipRequest = true;
    }
}

Task<> SplashScreen::Delay(float secondsDelay) {
    constexpr int STEP_MILLISECONDS = 100;
    const double start = Time::UnscaledNow();
    // 2.5 seconds give 2500 / 100 = 25 steps.
    for (int steps = Math::ToInt(secondsDelay * 1000) / STEP_MILLISECONDS; steps > 0; --steps) {
        co_await UnscaledDelay(STEP_MILLISECONDS / 1000.0);
        // Each step can overrun by part of a frame, so the clock also ends the wait once the full
        // time has passed. The exchange uses up the request as it reads it.
        if (std::exchange(_skipRequest, false) || Time::UnscaledNow() - start > secondsDelay)
            break;
    }
}

Task<> SplashScreen::CanSkipAfter(float secondes) {
    _canSkip = false;
    co_await Engine::Delay(secondes);
    _canSkip = true;
}

} // namespace Orvane
