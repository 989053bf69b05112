#pragma once

#include <atomic>
#include <mutex>

#include "engine/base/MainThreadWake.h"
#include "engine/base/Task.h"

namespace Orvane::Engine {

/// A value that another thread delivers and a routine on the main thread awaits: `co_await handoff.Wait()`.
///
/// The worker calls Deliver or Fail, from any thread and at most once; the frame then resumes the awaiters in its
/// routines' step, on the main thread, so that what they do next may touch the world; a main thread that sleeps
/// between frames is woken for it. Copies share one value.
template <class T = void>
class Handoff {
public:
    template <class... Value>
    void Deliver(Value&&... value) const {
        const std::lock_guard lock(_state->mutex);
        if (_state->isDone)
            return;
        _state->value.emplace(std::forward<Value>(value)...);
        _state->isDone.store(true, std::memory_order_release);
        WakeMainThread();
    }

    void Fail(std::exception_ptr error) const {
        const std::lock_guard lock(_state->mutex);
        if (_state->isDone)
            return;
        _state->error = std::move(error);
        _state->isDone.store(true, std::memory_order_release);
        WakeMainThread();
    }

    bool IsDelivered() const { return _state->isDone.load(std::memory_order_acquire); }

    /// Over at once when the value is already there; otherwise in the first frame after it arrives.
    Task<T> Wait() const { return Await(_state); }

private:
    struct State {
        std::mutex mutex;
        std::atomic<bool> isDone = false;
        std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
        std::exception_ptr error;
    };

    static Task<T> Await(std::shared_ptr<State> state) {
        co_await Until([state] { return state->isDone.load(std::memory_order_acquire); });
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>)
            co_return std::move(*state->value);
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Orvane::Engine
