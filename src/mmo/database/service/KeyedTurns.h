#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Task.h"

namespace Orvane::MMO {

/// Lets routines that work on the same key take turns, in the order in which they asked, while routines on other keys
/// go on beside them. The turn lasts as long as the Turn that Take returned.
class KeyedTurns {
public:
    /// Ends its routine's turn when it is destroyed.
    class Turn {
    public:
        Turn() = default;
        Turn(KeyedTurns* owner, std::string key, uint64_t number, Engine::Signal<> done)
            : _owner(owner), _key(std::move(key)), _number(number), _done(std::move(done)) {}
        Turn(Turn&& other) noexcept { *this = std::move(other); }
        Turn& operator=(Turn&& other) noexcept {
            End();
            _owner = std::exchange(other._owner, nullptr);
            _key = std::move(other._key);
            _number = other._number;
            _done = std::move(other._done);
            return *this;
        }
        ~Turn() { End(); }

    private:
        void End();

        KeyedTurns* _owner = nullptr;
        std::string _key;
        uint64_t _number = 0;
        Engine::Signal<> _done;
    };

    /// The turns on several keys, ended together.
    struct Turns {
        std::vector<Turn> list;

        Turns() = default;
        Turns(Turns&&) noexcept = default;
        Turns& operator=(Turns&&) noexcept = default;
        Turns(const Turns&) = delete;
    };

    /// Over once every earlier turn on the key has ended.
    Engine::Task<Turn> Take(std::string key);
    /// Takes the keys in one order, whatever the order given, so that two routines that need the same two keys
    /// cannot wait for each other.
    Engine::Task<Turns> TakeAll(std::vector<std::string> keys);
    /// How many keys have a turn taken or waiting: 0 when the service is idle.
    size_t BusyKeys() const { return _lastTurns.size(); }

private:
    struct LastTurn {
        uint64_t number = 0;
        Engine::Signal<> done;
    };

    std::unordered_map<std::string, LastTurn> _lastTurns;
    uint64_t _nextNumber = 0;
};

} // namespace Orvane::MMO
