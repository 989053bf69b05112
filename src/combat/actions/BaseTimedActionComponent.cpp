/*
 * Plays an action as a coroutine: cast, animation, triggers, then the rest of the animation. A
 * subclass calls SetActionStates and then Perform, which records the times and starts Run.
 * MakeSchedule turns the durations into absolute times, which Run then waits for. Overlapping runs
 * share the duration fields, which belong to the latest start, but each keeps its own schedule.
 */
#include "combat/actions/BaseTimedActionComponent.h"

#include "models/BaseCharacterModel.h"

namespace Orvane {

void BaseTimedActionComponent::SetActionStates(AnimActionType animActionType, int32_t animActionDataId) {
    _animActionType = animActionType;
    _animActionDataId = animActionDataId;
    _isRunning = true;
}

void BaseTimedActionComponent::Perform(Performance performance) {
    _startTime = Time::UnscaledNow();
    // Has to be read before SetEndTime, which overwrites this component's own share of the busy
    // time. If the character is busy until 10.0 and this action starts at 9.9, 0.1 is borrowed,
    // and an action that ends at 10.9 counts as busy until 11.0. Without this, a client could gain
    // a little time with every action.
    _borrowedTime = std::max(CharacterBusyUntil() - _startTime, 0.0);
    _totalDuration = performance.timing.totalDuration;
    _triggerDurations = performance.timing.triggerDurations;
    // An action at a speed of 0 would never end.
    if (!(performance.speed > 0))
        performance.speed = 1;
    // A provisional end until MakeSchedule sets the real one. A start at 100 with a cast of 0.5
    // gives 102.5.
    SetEndTime(_startTime + performance.castDuration + DEFAULT_TOTAL_DURATION);

    std::erase_if(_runs, [](const Task<>& run) { return !run.IsRunning(); });
    _runs.push_back(Run(std::move(performance)));
}

Task<> BaseTimedActionComponent::Run(Performance performance) {
    ++_liveRunCount;
    const ScopeExit finish([this] {
        if (--_liveRunCount == 0)
            ClearActionStates();
    });
    // Copied because another SetActionStates may change the fields while this run is still
    // casting.
    const AnimActionType type = _animActionType;
    const int32_t dataId = _animActionDataId;

    std::optional<Schedule> schedule;
    // With durations at hand, the schedule is announced before the cast, counted from the moment
    // the cast will end. Otherwise it is made after the animation has begun, once the durations
    // have come in.
    if (HasUsableDurations())
        schedule = MakeSchedule(performance, Time::UnscaledNow() + performance.castDuration);
    if (performance.castDuration > 0)
        co_await UnscaledDelay(performance.castDuration);
    ForEachPlayingModel([&](BaseCharacterModel& model) {
        model.PlayActionAnimation(type, dataId, performance.timing.animationIndex, performance.animationSpeed);
    });
    if (!schedule) {
        co_await WaitForDurations();
        schedule = MakeSchedule(performance, Time::UnscaledNow());
    }

    // Each wait lasts a frame at least, so the first trigger never comes before the message that starts the action.
    for (size_t index = 0; index < schedule->dueTimes.size(); ++index) {
        co_await UnscaledDelay(schedule->dueTimes[index] - Time::UnscaledNow());
        // A trigger that fails ends the run: the remaining triggers and onLastTrigger are skipped,
        // but the scope exit above still counts the run as finished.
        if (!Log::Guard(GetType()->name, [&] { performance.onTrigger(static_cast<uint8_t>(index)); }))
            co_return;
    }
    if (performance.onLastTrigger)
        performance.onLastTrigger();
    if (schedule->endTime > Time::UnscaledNow())
        co_await UnscaledDelay(schedule->endTime - Time::UnscaledNow());
}

// Gives the durations time to be set from outside while the animation plays. An empty trigger list
// or a negative total means that they are not known yet. At the deadline, the action falls back to
// a single trigger at its very end.
Task<> BaseTimedActionComponent::WaitForDurations() {
    const double deadline = Time::UnscaledNow() + DEFAULT_STATE_SETUP_DELAY;
    co_await Engine::Until([this, deadline] { return HasUsableDurations() || Time::UnscaledNow() >= deadline; });
    if (!HasUsableDurations()) {
        _totalDuration = DEFAULT_TRIGGER_DURATION;
        _triggerDurations = {DEFAULT_TRIGGER_DURATION};
    }
}

// Durations add up, and the speed divides the sum. With a start of 10, a speed of 2, a total of
// 0.75 and durations 0.25, 0.5 and 0.5, the triggers fall at 10.125 and 10.375 and the action ends
// at 10.375; the third is dropped because the total has been reached. The cap keeps each index
// within a uint8_t.
BaseTimedActionComponent::Schedule BaseTimedActionComponent::MakeSchedule(const Performance& performance,
                                                                          double animationStart) {
    constexpr size_t MAX_TRIGGERS = std::numeric_limits<uint8_t>::max();
    Schedule schedule{.endTime = animationStart + _totalDuration / performance.speed};
    float elapsed = 0;
    for (const float duration : _triggerDurations) {
        elapsed += duration;
        schedule.dueTimes.push_back(animationStart + elapsed / performance.speed);
        if (elapsed >= _totalDuration || schedule.dueTimes.size() == MAX_TRIGGERS)
            break;
    }
    SetEndTime(schedule.endTime);
    if (performance.onScheduled)
        performance.onScheduled(schedule.dueTimes);
    return schedule;
}

void BaseTimedActionComponent::SetEndTime(double endTime) {
    _endTime = endTime;
    _busyUntil = std::max(endTime, _startTime + BaseCharacterEntity::ACTION_DELAY) + _borrowedTime;
}

void BaseTimedActionComponent::CancelAction() {
    // Without a live run the times stay as they are, so an action that ended by itself keeps its
    // real end time.
    if (_liveRunCount == 0)
        return;
    _endTime = _busyUntil = Time::UnscaledNow();
    for (const Task<>& run : std::exchange(_runs, {}))
        run.Stop();
}

} // namespace Orvane
