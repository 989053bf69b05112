#pragma once

#include <array>
#include <cstdint>

namespace Orvane::Engine {

/// A client's estimate of its server's clock. Of the latest readings it trusts the one that travelled fastest, since
/// a delay on one way only is what makes a reading wrong.
class ServerClock {
public:
    /// Unix time in milliseconds.
    int64_t Now() const;

    /// A reading of unknown age, which serves until there is a better one.
    void Guess(int64_t serverTime);
    /// The server's answer to a question that was asked at `askedAt` by this machine's clock.
    void Measure(int64_t askedAt, int64_t serverTime);

private:
    struct Reading {
        int64_t offset = 0;
        int64_t roundTrip = INT64_MAX;
    };

    std::array<Reading, 8> _readings{};
    size_t _nextReading = 0;
    int64_t _offset = 0;
};

} // namespace Orvane::Engine
