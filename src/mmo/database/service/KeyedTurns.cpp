/*
 * Keeps for each busy key only the newest turn's number and signal; a newcomer replaces that entry
 * and waits on the signal it displaced, so the turns form a chain.
 */
#include "mmo/database/service/KeyedTurns.h"

#include <algorithm>

namespace Orvane::MMO {

void KeyedTurns::Turn::End() {
    if (!_owner)
        return;
    const auto last = _owner->_lastTurns.find(_key);
    // Nobody waits behind the last turn, so its key can go.
    if (last != _owner->_lastTurns.end() && last->second.number == _number)
        _owner->_lastTurns.erase(last);
    _owner = nullptr;
    _done.Set();
}

Engine::Task<KeyedTurns::Turn> KeyedTurns::Take(std::string key) {
    const uint64_t number = ++_nextNumber;
    const Engine::Signal<> done;
    std::optional<Engine::Signal<>> previous;
    if (const auto last = _lastTurns.find(key); last != _lastTurns.end())
        previous = last->second.done;
    // Replaced before the wait, so that a third caller queues behind this turn, not beside it.
    _lastTurns[key] = {number, done};
    if (previous)
        co_await previous->Wait();
    co_return Turn(this, std::move(key), number, done);
}

Engine::Task<KeyedTurns::Turns> KeyedTurns::TakeAll(std::vector<std::string> keys) {
    std::ranges::sort(keys);
    // A key left in twice would wait for its own first turn for ever.
    const auto [first, last] = std::ranges::unique(keys);
    keys.erase(first, last);
    Turns turns;
    for (std::string& key : keys)
        turns.list.push_back(co_await Take(std::move(key)));
    co_return turns;
}

} // namespace Orvane::MMO
