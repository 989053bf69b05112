/*
 * Keeps an event's listeners in slots that may outlast their removal while a raise is running.
 * Attach creates the shared state on first use, the removing calls mark slots, and Sweep erases
 * the dead ones once the count of raises is back at 0. Dispatch holds its own share of the state,
 * so a listener may add, remove, raise again or destroy the event.
 */
#include "engine/base/Event.h"

#include "engine/base/ScopeExit.h"

namespace Orvane::Engine {

struct EventBase::State {
    struct Slot {
        Listener listener;
        bool removed = false;

        // A default id means that no lifetime was given, so such a listener stays until it is
        // removed.
        bool IsLive() const { return !removed && (listener.lifetime.Id() == ObjectId{} || listener.lifetime); }
    };

    /// Each slot keeps its address, since a listener may add others while it runs.
    std::vector<std::unique_ptr<Slot>> slots;
    int raisesInProgress = 0;

    void Sweep() {
        if (raisesInProgress == 0)
            std::erase_if(slots, [](const auto& slot) { return !slot->IsLive(); });
    }

    void RemoveIf(auto matches) {
        for (const auto& slot : slots)
            slot->removed |= matches(slot->listener);
        Sweep();
    }
};

EventBase& EventBase::operator=(const EventBase& other) {
    if (this == &other)
        return *this;
    Clear();
    if (other._state) {
        for (const auto& slot : other._state->slots) {
            if (slot->IsLive())
                Attach(slot->listener);
        }
    }
    return *this;
}

void EventBase::Attach(Listener listener) {
    if (!_state)
        _state = std::make_shared<State>();
    // Drops listeners whose owners have ended, or an event that is seldom raised would gather
    // them.
    _state->Sweep();
    const auto isSame = [&](const auto& slot) {
        return slot->IsLive() && slot->listener.owner == listener.owner && slot->listener.method == listener.method;
    };
    // Functions carry the default key and are not compared: adding one twice makes it run twice.
    if (listener.method == MethodKey{} || std::ranges::none_of(_state->slots, isSame))
        _state->slots.push_back(std::make_unique<State::Slot>(std::move(listener)));
}

void EventBase::Detach(const void* owner, const MethodKey* method) {
    if (!_state)
        return;
    _state->RemoveIf([&](const Listener& listener) {
        return !listener.isBinding && listener.owner == owner && (!method || listener.method == *method);
    });
}

void EventBase::RemoveAllListeners() {
    if (_state)
        _state->RemoveIf([](const Listener& listener) { return !listener.isBinding; });
}

void EventBase::Clear() {
    if (_state)
        _state->RemoveIf([](const Listener&) { return true; });
}

bool EventBase::HasListeners() const {
    return _state && std::ranges::any_of(_state->slots, [](const auto& slot) { return slot->IsLive(); });
}

std::vector<EventBase::Listener> EventBase::Bindings() const {
    std::vector<Listener> bindings;
    if (_state) {
        for (const auto& slot : _state->slots) {
            if (slot->listener.isBinding && slot->IsLive())
                bindings.push_back(slot->listener);
        }
    }
    return bindings;
}

void EventBase::Dispatch(void* const* arguments) const {
    // Needs a state, which Raise checks for first.
    const std::shared_ptr<State> state = _state;
    ++state->raisesInProgress;
    const ScopeExit finish = [&] {
        --state->raisesInProgress;
        state->Sweep();
    };
    // Taken before the first call: with 2 listeners, one that joins now gets index 2 and waits,
    // while a nested raise counts 3.
    const size_t count = state->slots.size();
    for (size_t i = 0; i < count; ++i) {
        const State::Slot& slot = *state->slots[i];
        if (slot.IsLive())
            slot.listener.call(slot.listener, arguments);
    }
}

} // namespace Orvane::Engine
