/*
 * Checks that a Handoff carries one outcome, a value or an exception, from whoever delivers it to
 * the routine that awaits it.
 */
#include "engine/base/Handoff.h"

#include <thread>

#include "support/EngineTest.h"

namespace Orvane::Engine {
namespace {

using Handoffs = Testing::EngineTest;

// The handoff is taken by value, so the routine's frame keeps its own copy; copies share one
// outcome. The pointers must outlive the routine.
Task<> Collect(Handoff<int> handoff, std::vector<std::thread::id>* threads, int* value) {
    *value = co_await handoff.Wait();
    threads->push_back(std::this_thread::get_id());
}

TEST_F(Handoffs, AValueFromAnotherThreadResumesItsRoutineOnTheMainThread) {
    Handoff<int> handoff;
    std::vector<std::thread::id> threads;
    int value = 0;
    const Task<> routine = Collect(handoff, &threads, &value);
    // Joining first makes the delivery certain to have happened before the checks below.
    std::thread([handoff] { handoff.Deliver(7); }).join();
    EXPECT_TRUE(handoff.IsDelivered());
    // It resumes in the routines' step of a frame, never on the thread that delivered.
    EXPECT_TRUE(routine.IsRunning());
    Step();
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(value, 7);
    EXPECT_THAT(threads, ::testing::ElementsAre(std::this_thread::get_id()));
}

TEST_F(Handoffs, AFailureReachesTheAwaiterAndOnlyTheFirstOutcomeCounts) {
    Handoff<int> handoff;
    handoff.Fail(std::make_exception_ptr(std::runtime_error("lost")));
    handoff.Deliver(1);
    // The outcome is already there, so the wait finishes at once, without a frame, and Result
    // rethrows the failure.
    const Task<int> waiting = handoff.Wait();
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_THROW(waiting.Result(), std::runtime_error);
}

} // namespace
} // namespace Orvane::Engine
