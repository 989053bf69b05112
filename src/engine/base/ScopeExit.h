#pragma once

#include <utility>

namespace Orvane::Engine {

/// Runs an action when its scope is left, also by an exception or because its routine was stopped.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    ScopeExit(Action action) : _action(std::move(action)) {}
    ~ScopeExit() { _action(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Action _action;
};

} // namespace Orvane::Engine
