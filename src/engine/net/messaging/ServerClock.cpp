/*
 * Keeps the server's time as an offset from this machine's, which Guess sets outright and the
 * first accepted Measure replaces.
 */
#include "engine/net/messaging/ServerClock.h"

#include "engine/base/Time.h"

#include <algorithm>

namespace Orvane::Engine {
namespace {

/// Keeps a peer's nonsense from overflowing the sums: this is some thirty thousand years.
int64_t PlausibleTime(int64_t milliseconds) {
    return std::clamp<int64_t>(milliseconds, 0, int64_t{1} << 50);
}

} // namespace

int64_t ServerClock::Now() const {
    return Time::UnixMilliseconds() + _offset;
}

void ServerClock::Guess(int64_t serverTime) {
    _offset = PlausibleTime(serverTime) - Time::UnixMilliseconds();
}

void ServerClock::Measure(int64_t askedAt, int64_t serverTime) {
    const int64_t now = Time::UnixMilliseconds();
    const int64_t roundTrip = now - PlausibleTime(askedAt);
    // Negative when the local clock was set back meanwhile; kept, it would win the minimum below.
    if (roundTrip < 0) {
        return;
    }
    // Asked at 1000, answered with 5000 and received at 1100: 5000 + 50 - 1100 gives an offset of
    // 3950.
    _readings[_nextReading++ % _readings.size()] = {PlausibleTime(serverTime) + roundTrip / 2 - now, roundTrip};
    _offset = std::ranges::min(_readings, {}, &Reading::roundTrip).offset;
}

} // namespace Orvane::Engine
