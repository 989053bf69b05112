/*
 * Turns being enabled, disabled, toggled or timed into events that content can bind to. Delayed
 * events wait in a routine that belongs to the component. Check points share one list for the
 * whole program: OnEnable moves a component to its end and OnDisable takes it out, so
 * TriggerLastCheckPoint gives the same result on whichever instance it is called.
 */
#include "core/helpers/EventHelpers.h"

#include "engine/scene/Application.h"

namespace Orvane {
namespace {

/// In the order in which they were enabled. Each leaves when it is disabled, so a world that ends empties the list.
std::vector<OnEnableEvent*> checkPoints;

/// The routine ends with the component, so the event outlasts it.
Task<> RaiseAfter(const Component& owner, const Event<>& event, float delay) {
    // Without a delay nothing is awaited, so the event is raised before the caller's OnEnable or
    // OnDisable goes on.
    if (delay > 0) {
        co_await NextFrame();
        co_await Delay(delay);
    }
    event.Raise();
}

} // namespace

void OnEnableEvent::Describe(TypeBuilder<OnEnableEvent>& type) {
    type.Field("onEnable", &OnEnableEvent::onEnable);
    type.Field("delay", &OnEnableEvent::delay);
    type.Field("isCheckPoint", &OnEnableEvent::isCheckPoint);
    type.Operation("Trigger", &OnEnableEvent::Trigger);
    type.Operation("TriggerLastCheckPoint", &OnEnableEvent::TriggerLastCheckPoint);
}

void OnEnableEvent::TriggerLastCheckPoint() {
    // With A, B and C enabled in that order this triggers C, and once C is disabled, B. The event
    // is raised at once, whatever the delay.
    if (!checkPoints.empty())
        checkPoints.back()->Trigger();
}

void OnEnableEvent::OnEnable() {
    RaiseAfter(*this, onEnable, delay);
    // The event may have disabled it again.
    if (isCheckPoint && IsActiveAndEnabled()) {
        // If the event disabled and re-enabled the component, the nested OnEnable has already
        // listed it; erasing first keeps it listed once.
        std::erase(checkPoints, this);
        checkPoints.push_back(this);
    }
}

void OnEnableEvent::OnDisable() {
    // Done without asking isCheckPoint, so that one whose flag was cleared while it was enabled
    // leaves no dangling pointer.
    std::erase(checkPoints, this);
}

void OnDisableEvent::Describe(TypeBuilder<OnDisableEvent>& type) {
    type.Field("onDisable", &OnDisableEvent::onDisable);
    type.Field("delay", &OnDisableEvent::delay);
    type.Operation("Trigger", &OnDisableEvent::Trigger);
}

void OnDisableEvent::OnDisable() {
    RaiseAfter(*this, onDisable, delay);
}

void OnToggleEvent::Describe(TypeBuilder<OnToggleEvent>& type) {
    type.Field("onToggleOn", &OnToggleEvent::onToggleOn);
    type.Field("onToggleOff", &OnToggleEvent::onToggleOff);
    type.Operation("OnToggle", &OnToggleEvent::OnToggle);
}

void RepeatingEvent::Describe(TypeBuilder<RepeatingEvent>& type) {
    type.Field("firstDelay", &RepeatingEvent::firstDelay);
    type.Field("repeatDelay", &RepeatingEvent::repeatDelay);
    type.Field("repeating", &RepeatingEvent::repeating);
}

void RepeatingEvent::OnEnable() {
    // Each enabling starts a new timer, which waits firstDelay again. It is kept so that OnDisable
    // can stop it.
    _timer = Engine::Repeat(*this, firstDelay, repeatDelay, [this] { repeating.Raise(); });
}

void ApplicationQuit::Describe(TypeBuilder<ApplicationQuit>& type) {
    type.Operation("Quit", &ApplicationQuit::Quit);
}

void ApplicationQuit::Quit() {
    Engine::Application::Quit();
}

} // namespace Orvane
