#pragma once

#include "engine/base/Log.h"

#include <string>
#include <unordered_map>

namespace Orvane::Engine {

/// For lines that a peer can provoke: only a few are written each second, so that it cannot flood the log.
class ThrottledLog {
public:
    static constexpr int LINES_PER_SECOND = 5;

    template <class... Arguments>
    void Write(Log::Level level, fmt::format_string<Arguments...> format, Arguments&&... arguments) {
        if (TakeLine()) {
            Log::Write(level, "Network", fmt::vformat(format, fmt::make_format_args(arguments...)));
        }
    }

    /// Whether a line may be written now, which then counts as written.
    bool TakeLine();

private:
    double _windowEnd = 0;
    int _linesLeft = 0;
};

/// For what a sender that is not a peer, or not yet one, does again and again: the first of each sender and reason is
/// written at once, and the others are counted and written as one line at the end of each interval in which more came.
class TalliedLog {
public:
    static constexpr double INTERVAL_SECONDS = 10;
    /// Senders beyond these, which a flood of forged addresses could bring, share the lines of a ThrottledLog.
    static constexpr size_t MAX_SENDERS = 1024;

    /// How the lines put it: "{verb} {one} from {sender}: {reason}" for the first, and "{verb} {count} more {many} from
    /// {sender} within 10 s: {reason}" for the rest.
    struct Wording {
        std::string_view tag = "Network";
        std::string_view verb = "Dropped";
        std::string_view one = "a datagram";
        std::string_view many = "datagrams";
    };

    TalliedLog() = default;
    explicit TalliedLog(Wording wording) : _wording(wording) {}
    TalliedLog(const TalliedLog&) = delete;
    /// Writes the counts that are left.
    ~TalliedLog();

    /// One more from the sender, refused or dropped for the reason.
    void Note(const std::string& sender, std::string_view reason);
    /// Writes the counts of the intervals that have ended.
    void Sweep();
    /// Writes every count, as when the sockets close.
    void WriteAll();

private:
    struct Tally {
        double intervalEnd = 0;
        uint64_t more = 0;
    };

    void WriteMore(const std::string& key, const Tally& tally) const;

    /// By sender and reason, as "sender\nreason".
    Wording _wording;
    std::unordered_map<std::string, Tally> _tallies;
    double _nextSweep = 0;
    ThrottledLog _overflow;
};

} // namespace Orvane::Engine
