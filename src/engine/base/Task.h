#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/base/Ref.h"

namespace Orvane::Engine {

/// Thrown by a wait whose token was cancelled or whose awaited task was stopped. Uncaught, it ends a routine quietly.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The routine was cancelled"; }
};

/// The listening end of a CancellationSource. A default one is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<const bool> cancelled) : _cancelled(std::move(cancelled)) {}

    bool IsCancelled() const { return _cancelled && *_cancelled; }
    void ThrowIfCancelled() const {
        if (IsCancelled())
            throw Cancelled();
    }

private:
    std::shared_ptr<const bool> _cancelled;
};

/// Cancels the waits that were given its token: each throws Cancelled when routines next run. Copies share one flag.
class CancellationSource {
public:
    void Cancel() const { *_cancelled = true; }
    bool IsCancelled() const { return *_cancelled; }
    CancellationToken Token() const { return CancellationToken(_cancelled); }

private:
    std::shared_ptr<bool> _cancelled = std::make_shared<bool>(false);
};

/// The points of a frame at which routines resume.
enum class ResumePoint { FixedStep, Frame, EndOfFrame };

namespace Detail {

/// The state of one routine, shared by its frame, its handles and whatever it waits for.
class Routine : public std::enable_shared_from_this<Routine> {
public:
    Routine() = default;
    Routine(const Routine&) = delete;
    ~Routine();

    bool IsOver() const { return _isOver; }
    void Begin(std::coroutine_handle<> frame, const Referable* owner);
    void TieTo(const Referable* owner);
    void Stop();
    void Resume();
    void Fail(std::exception_ptr error) { _error = std::move(error); }
    /// Frees the frame and resumes the awaiters.
    void Finish();
    void RethrowFailure();
    void ReportUnobservedFailure();

    /// Returns false when the routine had been told to stop, and its frame is gone.
    bool Suspend();
    void SuspendUntilOver(std::shared_ptr<Routine> awaited, bool ownsAwaited);

private:
    void Untie();

    std::coroutine_handle<> _frame;
    std::exception_ptr _error;
    std::vector<std::shared_ptr<Routine>> _awaiters;
    /// The routine that was started in the very expression that awaits it, and so stops with this one.
    std::weak_ptr<Routine> _child;
    /// The list of its owner's routines.
    Routine** _link = nullptr;
    Routine* _next = nullptr;
    bool _isExecuting = false;
    bool _mustStop = false;
    bool _isOver = false;
    bool _wasObserved = false;
};

template <class T>
struct RoutineOf : Routine {
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> result;
};

template <class T>
struct PromiseBase {
    std::shared_ptr<RoutineOf<T>> routine = std::make_shared<RoutineOf<T>>();

    void return_value(T value) { routine->result.emplace(std::move(value)); }
};

template <>
struct PromiseBase<void> {
    std::shared_ptr<RoutineOf<void>> routine = std::make_shared<RoutineOf<void>>();

    void return_void() {}
};

} // namespace Detail

/// A routine: a function that can wait, with `co_await`, on the main thread. The Task is a handle to it.
///
/// A routine starts when it is called and runs to its first wait; dropping the handle does not stop it. It takes its
/// parameters by value and holds objects by Ref across waits. A lambda's captures die at the first wait, so a lambda
/// routine takes what it needs as parameters.
///
/// A method of a Referable is tied to its object, and stops when that is destroyed (not when it is deactivated); so is
/// a function whose first parameter is a reference to one. Any other routine runs to its end unless tied with TieTo.
/// A stopped routine unwinds its locals. An exception reaches the awaiter, or the log when there is none.
template <class T = void>
class Task {
public:
    struct promise_type : Detail::PromiseBase<T> {
        promise_type() = default;

        template <class Owner>
            requires std::derived_from<Owner, Referable>
        promise_type(Owner& owner, auto&&...) : _owner(&owner) {}

        Task get_return_object() {
            this->routine->Begin(std::coroutine_handle<promise_type>::from_promise(*this), _owner);
            return Task(this->routine);
        }
        std::suspend_never initial_suspend() { return {}; }
        void unhandled_exception() { this->routine->Fail(std::current_exception()); }

        struct Ending : std::suspend_always {
            void await_suspend(std::coroutine_handle<promise_type> frame) noexcept {
                frame.promise().routine->Finish();
            }
        };
        Ending final_suspend() noexcept { return {}; }

    private:
        const Referable* _owner = nullptr;
    };

    /// A handle to nothing, which is over.
    Task() = default;
    explicit Task(std::shared_ptr<Detail::RoutineOf<T>> routine) : _routine(std::move(routine)) {}

    bool IsRunning() const { return _routine && !_routine->IsOver(); }

    /// Stops it where it waits, or at its next wait if it is executing. Its awaiters receive Cancelled.
    void Stop() const {
        if (_routine)
            _routine->Stop();
    }

    /// Gives it another owner, or with null none.
    Task TieTo(const Referable* owner) const {
        if (_routine)
            _routine->TieTo(owner);
        return *this;
    }

    /// What it returned; throws what it threw. Only once it is over.
    T Result() const {
        if (_routine)
            _routine->RethrowFailure();
        if constexpr (!std::is_void_v<T>) {
            if (!_routine || !_routine->result)
                throw std::logic_error("The routine has no result");
            if constexpr (std::is_copy_constructible_v<T>)
                return *_routine->result;
            else
                return std::move(*_routine->result);
        }
    }

    auto operator co_await() const& { return Awaiter{*this, false}; }
    auto operator co_await() && { return Awaiter{std::move(*this), true}; }

private:
    struct Awaiter {
        Task task;
        bool ownsTask;

        bool await_ready() const { return !task.IsRunning(); }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> frame) const {
            frame.promise().routine->SuspendUntilOver(task._routine, ownsTask);
        }
        T await_resume() const { return task.Result(); }
    };

    std::shared_ptr<Detail::RoutineOf<T>> _routine;
};

/// A value that arrives later, from code that is not a routine: `co_await signal.Wait()`. Copies share one value.
template <class T = void>
class Signal {
public:
    bool IsSet() const { return _state->IsOver(); }
    Task<T> Wait() const { return Task<T>(_state); }

    /// Resumes the awaiters before it returns. Only the first call counts.
    template <class... Value>
    void Set(Value&&... value) const {
        if (IsSet())
            return;
        _state->result.emplace(std::forward<Value>(value)...);
        _state->Finish();
    }

private:
    std::shared_ptr<Detail::RoutineOf<T>> _state = std::make_shared<Detail::RoutineOf<T>>();
};

/// Something to `co_await` that the frame loop ends. Routines that are due together resume first in, first out.
class [[nodiscard]] Wait {
public:
    Wait(ResumePoint point, std::function<bool()> isDue, CancellationToken token, bool isReady = false)
        : _point(point), _isDue(std::move(isDue)), _token(std::move(token)), _isReady(isReady) {}

    bool await_ready() const { return _isReady || _token.IsCancelled(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) {
        Enqueue(frame.promise().routine);
    }
    void await_resume() const { _token.ThrowIfCancelled(); }

private:
    void Enqueue(std::shared_ptr<Detail::Routine> routine);

    ResumePoint _point;
    std::function<bool()> _isDue;
    CancellationToken _token;
    bool _isReady;
};

Wait NextFrame(CancellationToken token = {});
Wait NextFixedStep(CancellationToken token = {});
/// Resumes after this frame has been drawn.
Wait EndOfFrame(CancellationToken token = {});
/// Waits in game time, and at least until the next frame.
Wait Delay(double seconds, CancellationToken token = {});
/// The same, regardless of the time scale.
Wait UnscaledDelay(double seconds, CancellationToken token = {});
/// Tests the condition now, and then once a frame.
Wait Until(std::function<bool()> condition, CancellationToken token = {});

/// Is over when all are. The first failure among them is its own.
template <class T>
Task<> WhenAll(std::vector<Task<T>> tasks) {
    for (const Task<T>& task : tasks)
        co_await task;
}

/// Calls the action once, after a delay in game time, unless the owner is destroyed first.
Task<> After(const Referable& owner, double seconds, std::function<void()> action);
/// Calls the action after a delay and then once a period, at most once a frame, until stopped or the owner is
/// destroyed.
Task<> Repeat(const Referable& owner, double firstDelay, double period, std::function<void()> action);

/// For the frame loop.
namespace Scheduler {

void Run(ResumePoint point);
void StopAll();

} // namespace Scheduler
} // namespace Orvane::Engine
