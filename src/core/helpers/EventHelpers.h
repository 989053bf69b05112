#pragma once

#include "core/Vocabulary.h"

// Small components through which content makes things happen without code.
namespace Orvane {

/// Raises an event whenever it is enabled.
class OnEnableEvent : public Component {
public:
    Event<> onEnable;
    /// Above 0, the event comes a frame and this many seconds later, even if it is disabled meanwhile.
    float delay = 0;
    /// While it is enabled, TriggerLastCheckPoint may come back to it.
    bool isCheckPoint = false;

    static void Describe(TypeBuilder<OnEnableEvent>& type);

    void Trigger() { onEnable.Raise(); }
    /// Triggers the check point that was enabled last, of those that still are.
    void TriggerLastCheckPoint();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Raises an event whenever it is disabled.
class OnDisableEvent : public Component {
public:
    Event<> onDisable;
    /// Above 0, the event comes a frame and this many seconds later.
    float delay = 0;

    static void Describe(TypeBuilder<OnDisableEvent>& type);

    void Trigger() { onDisable.Raise(); }

protected:
    void OnDisable() override;
};

/// Splits a toggle's change into one event for each state.
class OnToggleEvent : public Component {
public:
    Event<> onToggleOn;
    Event<> onToggleOff;

    static void Describe(TypeBuilder<OnToggleEvent>& type);

    void OnToggle(bool isOn) { (isOn ? onToggleOn : onToggleOff).Raise(); }
};

/// Raises an event again and again while it is enabled.
class RepeatingEvent : public Component {
public:
    float firstDelay = 0;
    float repeatDelay = 0;
    Event<> repeating;

    static void Describe(TypeBuilder<RepeatingEvent>& type);

protected:
    void OnEnable() override;
    void OnDisable() override { _timer.Stop(); }

private:
    Task<> _timer;
};

/// Lets a button end the program.
class ApplicationQuit : public Component {
public:
    static void Describe(TypeBuilder<ApplicationQuit>& type);

    void Quit();
};

} // namespace Orvane
