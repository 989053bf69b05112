/*
 * Derives the starting hour from the local wall clock, then moves it on by each frame's time,
 * wrapping at 24.
 */
#include "world/features/DayNightTimeUpdater.h"

namespace Orvane {

void DefaultDayNightTimeUpdater::Describe(TypeBuilder<DefaultDayNightTimeUpdater>& type) {
    type.Field("secondsToOneDay", &DefaultDayNightTimeUpdater::secondsToOneDay);
    type.Field("startHourOfDay", &DefaultDayNightTimeUpdater::startHourOfDay);
}

void DefaultDayNightTimeUpdater::InitTimeOfDay(BaseGameNetworkManager& manager) {
    const int64_t milliseconds = Time::UnixMilliseconds();
    const Time::Calendar now = Time::ToLocal(milliseconds / 1000);
    const double seconds =
        now.hour * 3600 + now.minute * 60 + now.second + static_cast<double>(milliseconds % 1000) / 1000;
    // With 900 seconds to a day, an hour lasts 37.5. Ten minutes past midnight is 600 seconds, so
    // 16 hours; the start hour of 12 makes 28, which wraps to 4.
    const float hours = std::fmod(static_cast<float>(seconds / SecondsPerHour()), HOURS_PER_DAY);
    SetTimeOfDay(std::fmod(hours + static_cast<float>(startHourOfDay), HOURS_PER_DAY));
}

void DefaultDayNightTimeUpdater::UpdateTimeOfDay(float deltaTime) {
    SetTimeOfDay(std::fmod(TimeOfDay() + deltaTime / SecondsPerHour(), HOURS_PER_DAY));
}

} // namespace Orvane
