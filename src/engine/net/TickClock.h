#pragma once

#include <algorithm>
#include <cstdint>

namespace Orvane::Engine {

/// Cuts frames of any length into logic ticks of one length.
class TickClock {
public:
    /// After a stall the missed ticks are given up: running them all would only cause the next one.
    static constexpr int MAX_TICKS_PER_FRAME = 4;
    /// Frame times are rounded to floats, and five frames of 0.01 s should make a tick of 0.05 s.
    static constexpr double TOLERANCE = 1e-6;

    void Advance(double seconds, int ticksPerSecond) {
        _tickSeconds = 1.0 / std::max(ticksPerSecond, 1);
        const double limit = _tickSeconds * MAX_TICKS_PER_FRAME;
        _unspentSeconds += seconds;
        if (_unspentSeconds > limit) {
            _skippedTicks += static_cast<int64_t>((_unspentSeconds - limit) / _tickSeconds + TOLERANCE);
            _unspentSeconds = limit;
        }
    }

    /// Starts the next tick, if one is due.
    bool TakeTick() {
        if (_unspentSeconds < _tickSeconds - TOLERANCE) {
            return false;
        }
        _unspentSeconds -= _tickSeconds;
        ++_tickCount;
        return true;
    }

    float DeltaTime() const { return static_cast<float>(_tickSeconds); }
    int64_t TickCount() const { return _tickCount; }
    /// The whole ticks given up after stalls, since it was made.
    int64_t SkippedTicks() const { return _skippedTicks; }
    /// How long until the next tick is due, 0 if one is due already.
    double SecondsUntilTick() const { return std::max(_tickSeconds - _unspentSeconds, 0.0); }

private:
    double _tickSeconds = 1;
    double _unspentSeconds = 0;
    int64_t _tickCount = 0;
    int64_t _skippedTicks = 0;
};

} // namespace Orvane::Engine
