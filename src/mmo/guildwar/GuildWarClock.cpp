/*
 * Gives the guild war its time, either from the engine's clock or from replacement functions, and
 * turns Unix seconds into local text and back. The two replacements are held in function-local
 * statics, where an empty function means that the engine's clock is used.
 */
#include "mmo/guildwar/GuildWarClock.h"

#include "engine/base/Time.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Orvane::MMO {
namespace {

std::function<int64_t()>& UnixSource() {
    static std::function<int64_t()> source;
    return source;
}

std::function<LocalClockTime()>& LocalSource() {
    static std::function<LocalClockTime()> source;
    return source;
}

} // namespace

int64_t GuildWarClock::UnixSeconds() {
    if (UnixSource()) {
        return UnixSource()();
    }
    return Engine::Time::UnixSeconds();
}

LocalClockTime GuildWarClock::Local() {
    if (LocalSource()) {
        return LocalSource()();
    }
    // Reads the engine's clock and not UnixSeconds(), so replacing only the Unix source leaves the
    // weekday and hour as they were.
    const Engine::Time::Calendar local = Engine::Time::ToLocal(Engine::Time::UnixSeconds());
    return {.weekday = local.weekday, .hour = local.hour};
}

void GuildWarClock::Override(std::function<int64_t()> unixSeconds, std::function<LocalClockTime()> local) {
    UnixSource() = std::move(unixSeconds);
    LocalSource() = std::move(local);
}

std::string GuildWarClock::Format(int64_t unixSeconds) {
    const auto time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    // The fill character stays set, but setw holds for one value only and is repeated. Years count
    // from 1900 and months from 0, so 124 and 2 give 2024-03.
    text << std::setfill('0') << std::setw(4) << local.tm_year + 1900 << '-' << std::setw(2) << local.tm_mon + 1 << '-'
         << std::setw(2) << local.tm_mday << ' ' << std::setw(2) << local.tm_hour << ':' << std::setw(2) << local.tm_min
         << ':' << std::setw(2) << local.tm_sec;
    return text.str();
}

std::optional<int64_t> GuildWarClock::Parse(std::string_view text) {
    std::istringstream input{std::string(text)};
    input.imbue(std::locale::classic());
    std::tm local{};
    input >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (input.fail() || input.peek() != std::char_traits<char>::eof()) {
        return std::nullopt;
    }
    // Lets mktime work out whether summer time applies, since the text does not say.
    local.tm_isdst = -1;
    const std::tm asRead = local;
    const std::time_t time = std::mktime(&local);
    // mktime also answers -1 for the second before 1970, so a failure shows only in what it changed.
    if (time == static_cast<std::time_t>(-1) && (local.tm_year != asRead.tm_year || local.tm_mday != asRead.tm_mday)) {
        return std::nullopt;
    }
    // mktime rolls impossible dates over: 2023-02-30 becomes 2 March, which differs from what was
    // read and is refused.
    if (local.tm_mday != asRead.tm_mday || local.tm_mon != asRead.tm_mon) {
        return std::nullopt;
    }
    return static_cast<int64_t>(time);
}

} // namespace Orvane::MMO
