#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class BaseGameNetworkManager;

/// Keeps the world's time of day. Every peer advances its own, and the server corrects the clients now and then.
class BaseDayNightTimeUpdater : public Asset {
public:
    static constexpr float HOURS_PER_DAY = 24;

    /// In hours, from 0 up to 24.
    float TimeOfDay() const { return _timeOfDay; }
    virtual void SetTimeOfDay(float timeOfDay) { _timeOfDay = timeOfDay; }

    /// When a server starts.
    virtual void InitTimeOfDay(BaseGameNetworkManager& manager) = 0;
    /// Every frame, with the real seconds that it took.
    virtual void UpdateTimeOfDay(float deltaTime) = 0;

private:
    float _timeOfDay = 0;
};

/// Days of one length, counted from the machine's midnight, so that servers agree whenever they were started.
class DefaultDayNightTimeUpdater : public BaseDayNightTimeUpdater {
public:
    float secondsToOneDay = 900;
    /// The game's hour at the machine's midnight.
    int32_t startHourOfDay = 12;

    static void Describe(TypeBuilder<DefaultDayNightTimeUpdater>& type);

    void InitTimeOfDay(BaseGameNetworkManager& manager) override;
    void UpdateTimeOfDay(float deltaTime) override;

private:
    float SecondsPerHour() const { return secondsToOneDay / HOURS_PER_DAY; }
};

} // namespace Orvane
