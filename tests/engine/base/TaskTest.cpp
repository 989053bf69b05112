/*
 * Checks when routines start, resume, stop and fail. Most tests run small coroutines that append
 * to a shared trace, then step frames of 0.02 s and compare the order of entries. A note such as
 * "a" marks a resumed routine, and "~a" marks the end of its scope, whether it finished or was
 * stopped.
 */
#include "engine/base/Task.h"

#include "engine/base/ScopeExit.h"
#include "engine/base/Time.h"
#include "support/EngineTest.h"

namespace Orvane::Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Trace = std::vector<std::string>;

class Routines : public Testing::EngineTest {
protected:
    Trace trace;
};

// The note is taken by value because the routine outlives the call. The count is evaluated before
// the guard adds its own entry.
Task<int> NoteAfter(Trace* trace, std::string note, double seconds, CancellationToken token = {}) {
    const ScopeExit guard = [&] { trace->push_back("~" + note); };
    co_await Delay(seconds, token);
    trace->push_back(note);
    co_return Count(*trace);
}

Task<> Throw(bool waitFirst) {
    if (waitFirst)
        co_await NextFrame();
    throw std::runtime_error("broken");
}

struct Worker : Referable {
    Task<> Work(Trace* trace) {
        // The guard captures the trace pointer and not the worker, so it can run after the worker
        // is gone.
        const ScopeExit guard = [=] { trace->push_back("~work"); };
        co_await NoteAfter(trace, "child", 1);
        trace->push_back("work");
    }
};

TEST_F(Routines, ResumeWhenDueFirstInFirstOut) {
    const Task<int> first = NoteAfter(&trace, "a", 1);
    // Dropping the returned handle does not stop a routine.
    NoteAfter(&trace, "b", 1);
    NoteAfter(&trace, "c", 0);
    // 49 frames make 0.98 s, just short of the one-second delays. The count that first returns is
    // 3: "c", "~c" and "a".
    Step(49);
    EXPECT_THAT(trace, ElementsAre("c", "~c"));
    Step();
    EXPECT_THAT(trace, ElementsAre("c", "~c", "a", "~a", "b", "~b"));
    EXPECT_EQ(first.Result(), 3);
}

TEST_F(Routines, OnlyScaledWaitsFollowTheTimeScale) {
    Time::SetScale(0);
    const Task<int> scaled = NoteAfter(&trace, "scaled", 0.1);
    const Task<> unscaled = []() -> Task<> { co_await UnscaledDelay(0.1); }();
    StepSeconds(1);
    EXPECT_TRUE(scaled.IsRunning());
    EXPECT_FALSE(unscaled.IsRunning());
    scaled.Stop();
}

TEST_F(Routines, StopWithTheirOwnerInnermostFirst) {
    auto worker = std::make_unique<Worker>();
    worker->Work(&trace);
    worker.reset();
    StepSeconds(2);
    EXPECT_THAT(trace, ElementsAre("~child", "~work"));
}

TEST_F(Routines, UntiedOneOutlivesItsOwner) {
    // The worker dies at the end of this statement, so the tie has to be cut within it.
    std::make_unique<Worker>()->Work(&trace).TieTo(nullptr);
    StepSeconds(1);
    EXPECT_THAT(trace, ElementsAre("child", "~child", "work", "~work"));
}

TEST_F(Routines, OneThatStopsItselfRunsToItsNextWait) {
    Task<> self;
    // State comes in as parameters, which are copied into the coroutine's frame. Captures would
    // live in the temporary lambda, which is gone before the first resume.
    self = [](Task<>* self, Trace* trace) -> Task<> {
        co_await NextFrame();
        self->Stop();
        trace->push_back("still here");
        co_await NextFrame();
        trace->push_back("too far");
    }(&self, &trace);
    Step(3);
    EXPECT_THAT(trace, ElementsAre("still here"));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(Routines, CancellationAndStoppingReachTheAwaiterQuietly) {
    const auto watch = [](Task<int> task, Trace* trace) -> Task<> {
        try {
            co_await task;
        } catch (const Cancelled&) {
            trace->push_back("cancelled");
        }
    };
    const CancellationSource source;
    const Task<int> stopped = NoteAfter(&trace, "b", 5);
    watch(NoteAfter(&trace, "a", 5, source.Token()), &trace);
    watch(stopped, &trace);
    source.Cancel();
    Step();
    // Stopping reaches the awaiter as the same Cancelled exception that a cancelled token causes.
    stopped.Stop();
    Step();
    EXPECT_THAT(trace, ElementsAre("~a", "cancelled", "~b", "cancelled"));
}

TEST_F(Routines, AnExceptionIsLoggedOnlyWithoutAnAwaiter) {
    // Without a wait, the exception is thrown while Throw is still being called; it must be kept
    // in the task and not escape to the caller.
    for (const bool waitFirst : {false, true}) {
        [](bool waitFirst) -> Task<> { EXPECT_THROW(co_await Throw(waitFirst), std::runtime_error); }(waitFirst);
        Step(2);
        EXPECT_THAT(TakeErrors(), ElementsAre());
        Throw(waitFirst);
        Step(2);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
    }
}

TEST_F(Routines, WhenAllWaitsForSignalsAndTasks) {
    const Signal<int> signal;
    const Task<> all = WhenAll<int>({signal.Wait(), NoteAfter(&trace, "a", 0)});
    Step(2);
    EXPECT_TRUE(all.IsRunning());
    signal.Set(4);
    // A signal keeps its first value, and waiting on it afterwards finishes at once.
    signal.Set(5);
    EXPECT_FALSE(all.IsRunning());
    EXPECT_EQ(signal.Wait().Result(), 4);
}

TEST_F(Routines, ATimerKeepsItsRateBetweenFrames) {
    Worker owner;
    int calls = 0;
    // Calls fall due at 0.5, 0.55 and so on up to 1.5 s, which makes 21. Counting each interval
    // from the frame that ran the last call would stretch 0.05 s to 0.06 s and give 17.
    Repeat(owner, 0.5, 0.05, [&] { ++calls; });
    StepSeconds(1.5);
    EXPECT_EQ(calls, 21);
}

} // namespace
} // namespace Orvane::Engine
