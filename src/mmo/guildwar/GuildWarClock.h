#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::MMO {

/// A moment on the local clock, as the castles' schedules read it.
struct LocalClockTime {
    /// 0 for Sunday up to 6 for Saturday.
    int weekday = 0;
    int hour = 0;
};

/// The guild war's view of the game's Unix clock: its seconds and the local weekday and hour, both of which a test
/// may replace apart.
class GuildWarClock {
public:
    /// 0001-01-01 00:00:00 UTC, before any round began. Kept in seconds: in nanoseconds it would not fit.
    static constexpr int64_t MIN_UNIX_SECONDS = -62135596800;

    static int64_t UnixSeconds();
    static LocalClockTime Local();
    /// Empty functions bring back the system's clock.
    static void Override(std::function<int64_t()> unixSeconds, std::function<LocalClockTime()> local);

    /// "YYYY-MM-DD HH:MM:SS" in local time, the same in every locale.
    static std::string Format(int64_t unixSeconds);
    /// Reads what Format wrote; none for anything else.
    static std::optional<int64_t> Parse(std::string_view text);
};

} // namespace Orvane::MMO
