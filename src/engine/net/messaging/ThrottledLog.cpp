/*
 * Limits repeated log lines in two ways. ThrottledLog hands out a fixed number of lines per
 * one-second window. TalliedLog writes the first line for a sender and reason at once, counts the
 * rest, and relies on regular calls of Sweep to write the counts and free the entries.
 */
#include "engine/net/messaging/ThrottledLog.h"

#include "engine/base/Containers.h"
#include "engine/base/Time.h"

namespace Orvane::Engine {

bool ThrottledLog::TakeLine() {
    // A window opens at the first call after the last one has ended, so quiet time saves up no
    // lines.
    if (Time::UnscaledNow() >= _windowEnd) {
        _windowEnd = Time::UnscaledNow() + 1;
        _linesLeft = LINES_PER_SECOND;
    }
    if (_linesLeft == 0) {
        return false;
    }
    --_linesLeft;
    return true;
}

TalliedLog::~TalliedLog() {
    WriteAll();
}

void TalliedLog::WriteAll() {
    for (const auto& [key, tally] : _tallies) {
        WriteMore(key, tally);
    }
    _tallies.clear();
}

void TalliedLog::Note(const std::string& sender, std::string_view reason) {
    std::string key = sender;
    key += '\n';
    key += reason;
    if (Tally* tally = Find(_tallies, key)) {
        ++tally->more;
        return;
    }
    // Checked after the search, so a sender that already has a tally is still counted when the
    // table is full.
    if (_tallies.size() >= MAX_SENDERS) {
        if (_overflow.TakeLine()) {
            Log::Warning(_wording.tag, "{} {} from {}: {}", _wording.verb, _wording.one, sender, reason);
        }
        return;
    }
    Log::Warning(_wording.tag, "{} {} from {}: {}", _wording.verb, _wording.one, sender, reason);
    _tallies.emplace(std::move(key), Tally{Time::UnscaledNow() + INTERVAL_SECONDS});
}

void TalliedLog::Sweep() {
    const double now = Time::UnscaledNow();
    if (now < _nextSweep || _tallies.empty()) {
        return;
    }
    _nextSweep = now + 1;
    // A sender that goes on is counted on in the next interval; one that has stopped is forgotten.
    for (auto entry = _tallies.begin(); entry != _tallies.end();) {
        Tally& tally = entry->second;
        if (now < tally.intervalEnd) {
            ++entry;
        } else if (tally.more == 0) {
            entry = _tallies.erase(entry);
        } else {
            WriteMore(entry->first, tally);
            // With 7 more by second 10, that count is written and a new interval runs to 20; if
            // none come by then, the entry goes, and the next Note writes at once again.
            tally = {now + INTERVAL_SECONDS, 0};
            ++entry;
        }
    }
}

void TalliedLog::WriteMore(const std::string& key, const Tally& tally) const {
    if (tally.more == 0) {
        return;
    }
    // The first newline ends the sender, so a reason may hold newlines but a sender may not.
    const size_t split = key.find('\n');
    Log::Warning(_wording.tag, "{} {} more {} from {} within {} s: {}", _wording.verb, tally.more, _wording.many,
                 key.substr(0, split), INTERVAL_SECONDS, key.substr(split + 1));
}

} // namespace Orvane::Engine
