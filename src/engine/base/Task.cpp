#include "engine/base/Task.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace Orvane::Engine {
namespace {

constexpr std::string_view ROUTINE_TAG = "Routine";
/// Frame times are sums of floats; without this, 50 frames of 0.02 s would fall just short of a second.
constexpr double CLOCK_TOLERANCE = 1e-6;

struct Sleeper {
    std::shared_ptr<Detail::Routine> routine;
    std::function<bool()> isDue;
    CancellationToken token;
};

struct Queues {
    std::array<std::vector<Sleeper>, 3> sleepers;
    /// What each point's run lends its queue while it wakes the sleepers, kept with its capacity, so that the routines
    /// that wait again meanwhile allocate nothing.
    std::array<std::vector<Sleeper>, 3> spares;
    /// Routines that failed with nobody waiting; whoever holds a handle has until routines next run to await it.
    std::vector<std::shared_ptr<Detail::Routine>> failed;
};

Queues& SchedulerQueues() {
    // Never freed: unwinding a routine while the process ends would run its guards against objects that are gone.
    static Queues& queues = *new Queues();
    return queues;
}

/// The clock is no capture, so that the test fits in the function's own storage and a delay allocates nothing for it.
template <double (*CLOCK)()>
Wait DelayOn(double seconds, CancellationToken token) {
    const double due = CLOCK() + seconds - CLOCK_TOLERANCE;
    auto isDue = [due, frame = Time::FrameCount()] { return Time::FrameCount() != frame && !(CLOCK() < due); };
    return {ResumePoint::Frame, isDue, std::move(token)};
}

} // namespace

namespace Detail {

Routine::~Routine() {
    Untie();
}

void Routine::Begin(std::coroutine_handle<> frame, const Referable* owner) {
    _frame = frame;
    _isExecuting = true;
    TieTo(owner);
}

void Routine::TieTo(const Referable* owner) {
    Untie();
    if (!owner || _isOver)
        return;
    if (!owner->InstanceId().IsAlive())
        return Stop();
    _link = &const_cast<Referable*>(owner)->_firstRoutine;
    _next = std::exchange(*_link, this);
    if (_next)
        _next->_link = &_next;
}

void Routine::Untie() {
    if (!_link)
        return;
    *_link = _next;
    if (_next)
        _next->_link = _link;
    _link = nullptr;
    _next = nullptr;
}

void Routine::Stop() {
    Untie();
    if (_isOver)
        return;
    _mustStop = true;
    if (_isExecuting)
        return;
    const auto self = shared_from_this();
    // The child may be using this routine's locals, so it unwinds first.
    if (const auto child = std::exchange(_child, {}).lock(); child && child->_frame)
        child->Stop();
    _error = std::make_exception_ptr(Cancelled());
    _wasObserved = true;
    Finish();
}

void Routine::Resume() {
    if (_isOver || _mustStop)
        return;
    _child.reset();
    _isExecuting = true;
    _frame.resume();
}

void Routine::Finish() {
    if (std::exchange(_isOver, true))
        return;
    const auto self = shared_from_this();
    Untie();
    if (_frame)
        std::exchange(_frame, nullptr).destroy();
    if (_error && !_wasObserved)
        SchedulerQueues().failed.push_back(self);
    for (const auto& awaiter : std::exchange(_awaiters, {})) {
        if (!_mustStop) {
            awaiter->Resume();
            continue;
        }
        // Whoever stops a routine is often tearing things down, which is no time to run its awaiters.
        SchedulerQueues().sleepers[static_cast<size_t>(ResumePoint::Frame)].push_back({awaiter});
    }
}

void Routine::RethrowFailure() {
    _wasObserved = true;
    if (_error)
        std::rethrow_exception(_error);
}

void Routine::ReportUnobservedFailure() {
    if (_wasObserved)
        return;
    try {
        RethrowFailure();
    } catch (const Cancelled&) {
    } catch (const std::exception& exception) {
        Log::Exception(ROUTINE_TAG, exception);
    }
}

bool Routine::Suspend() {
    _isExecuting = false;
    if (!_mustStop)
        return true;
    Stop();
    return false;
}

void Routine::SuspendUntilOver(std::shared_ptr<Routine> awaited, bool ownsAwaited) {
    const auto self = shared_from_this();
    if (ownsAwaited)
        _child = awaited;
    if (Suspend())
        awaited->_awaiters.push_back(self);
}

} // namespace Detail

void Wait::Enqueue(std::shared_ptr<Detail::Routine> routine) {
    if (routine->Suspend())
        SchedulerQueues().sleepers[static_cast<size_t>(_point)].push_back({routine, std::move(_isDue), _token});
}

Wait NextFrame(CancellationToken token) {
    return {ResumePoint::Frame, [frame = Time::FrameCount()] { return Time::FrameCount() != frame; }, std::move(token)};
}

Wait NextFixedStep(CancellationToken token) {
    return {ResumePoint::FixedStep, nullptr, std::move(token)};
}

Wait EndOfFrame(CancellationToken token) {
    return {ResumePoint::EndOfFrame, nullptr, std::move(token)};
}

Wait Delay(double seconds, CancellationToken token) {
    return DelayOn<Time::Now>(seconds, std::move(token));
}

Wait UnscaledDelay(double seconds, CancellationToken token) {
    return DelayOn<Time::UnscaledNow>(seconds, std::move(token));
}

Wait Until(std::function<bool()> condition, CancellationToken token) {
    const bool isReady = condition();
    return {ResumePoint::Frame, std::move(condition), std::move(token), isReady};
}

Task<> After(const Referable&, double seconds, std::function<void()> action) {
    co_await Delay(seconds);
    action();
}

Task<> Repeat(const Referable&, double firstDelay, double period, std::function<void()> action) {
    for (double due = Time::Now() + firstDelay;; due = std::max(due + period, Time::Now())) {
        co_await Delay(due - Time::Now());
        Log::Guard(ROUTINE_TAG, action);
    }
}

void Scheduler::Run(ResumePoint point) {
    Queues& queues = SchedulerQueues();
    std::vector<Sleeper>& queue = queues.sleepers[static_cast<size_t>(point)];
    std::vector<Sleeper>& spare = queues.spares[static_cast<size_t>(point)];
    std::vector<Sleeper> sleepers = std::exchange(queue, std::move(spare));
    for (Sleeper& sleeper : sleepers) {
        bool isDue = sleeper.routine->IsOver() || sleeper.token.IsCancelled() || !sleeper.isDue;
        if (!isDue && !Log::Guard(ROUTINE_TAG, [&] { isDue = sleeper.isDue(); }))
            sleeper.routine->Stop();
        if (isDue)
            std::exchange(sleeper.routine, nullptr)->Resume();
    }
    std::erase_if(sleepers, [](const Sleeper& sleeper) { return !sleeper.routine; });
    std::ranges::move(queue, std::back_inserter(sleepers));
    queue.clear();
    std::swap(queue, sleepers);
    spare = std::move(sleepers);

    for (const auto& routine : std::exchange(queues.failed, {}))
        routine->ReportUnobservedFailure();
}

void Scheduler::StopAll() {
    auto& queues = SchedulerQueues().sleepers;
    while (!std::ranges::all_of(queues, &std::vector<Sleeper>::empty)) {
        for (std::vector<Sleeper>& queue : queues) {
            for (const Sleeper& sleeper : std::exchange(queue, {}))
                sleeper.routine->Stop();
        }
    }
    for (const auto& routine : std::exchange(SchedulerQueues().failed, {}))
        routine->ReportUnobservedFailure();
}

} // namespace Orvane::Engine
