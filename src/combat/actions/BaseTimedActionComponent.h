#pragma once

#include "combat/actions/BaseCharacterActionComponent.h"

namespace Orvane {

/// An action that follows an animation: perhaps a cast, then a number of triggers, then the rest of the animation.
class BaseTimedActionComponent : public BaseCharacterActionComponent {
public:
    /// The length that is assumed until the animation gives one.
    static constexpr float DEFAULT_TOTAL_DURATION = 2;
    /// The one trigger of an animation that never gives any.
    static constexpr float DEFAULT_TRIGGER_DURATION = 1;
    /// How long an action waits for its durations.
    static constexpr float DEFAULT_STATE_SETUP_DELAY = 1;

    AnimActionType GetAnimActionType() const { return _animActionType; }
    int32_t AnimActionDataId() const { return _animActionDataId; }

protected:
    static constexpr double NEVER = -std::numeric_limits<double>::infinity();

    /// One run of the action.
    struct Performance {
        ActionTiming timing;
        /// Divides the durations.
        float speed = 1;
        float animationSpeed = 1;
        /// Comes before the animation, and does not depend on the speed.
        float castDuration = 0;
        /// Receives the unscaled time of each trigger, as soon as those are known.
        std::function<void(const std::vector<double>& dueTimes)> onScheduled;
        std::function<void(uint8_t triggerIndex)> onTrigger;
        std::function<void()> onLastTrigger;
    };

    void SetActionStates(AnimActionType animActionType, int32_t animActionDataId);
    /// Plays the animation that SetActionStates has named. Several runs may overlap.
    void Perform(Performance performance);
    /// Stops every run.
    void CancelAction();
    /// Called when the last run is over, however it ended.
    void ClearActionStates() override = 0;
    double BusyUntil() const override { return _busyUntil; }

    bool _isRunning = false;
    double _startTime = NEVER;
    double _endTime = NEVER;
    float _moveSpeedRate = 1;
    MovementRestriction _movementRestriction;
    float _totalDuration = 0;
    std::vector<float> _triggerDurations;

private:
    /// When a run's triggers fire, and when it ends.
    struct Schedule {
        std::vector<double> dueTimes;
        double endTime = 0;
    };

    Task<> Run(Performance performance);
    Task<> WaitForDurations();
    void SetEndTime(double endTime);
    bool HasUsableDurations() const { return !_triggerDurations.empty() && _totalDuration >= 0; }
    Schedule MakeSchedule(const Performance& performance, double animationStart);

    AnimActionType _animActionType = AnimActionType::None;
    int32_t _animActionDataId = 0;
    double _busyUntil = 0;
    /// How much earlier the latest run began than the action before it would have ended.
    double _borrowedTime = 0;
    std::vector<Task<>> _runs;
    int _liveRunCount = 0;
};

} // namespace Orvane
