#include "engine/net/TickClock.h"

#include <gtest/gtest.h>

namespace Orvane::Engine {
namespace {

// A late frame runs the ticks that it missed up to a bound, and the ticks past it are given up and counted; what is
// left of a tick says how long until the next.
TEST(TickClock, ALateFrameRunsFourTicksAtMostAndCountsTheRestAsSkipped) {
    TickClock clock;
    clock.Advance(0.02, 20);
    EXPECT_FALSE(clock.TakeTick());
    EXPECT_NEAR(clock.SecondsUntilTick(), 0.03, 1e-9);

    clock.Advance(0.03 + 0.05 * 6, 20);
    int ticks = 0;
    while (clock.TakeTick())
        ++ticks;
    EXPECT_EQ(ticks, TickClock::MAX_TICKS_PER_FRAME);
    EXPECT_EQ(clock.SkippedTicks(), 3);
    EXPECT_EQ(clock.TickCount(), 4);
    EXPECT_NEAR(clock.SecondsUntilTick(), 0.05, 1e-9);

    clock.Advance(0.05, 20);
    EXPECT_TRUE(clock.TakeTick());
    EXPECT_EQ(clock.SkippedTicks(), 3);
    EXPECT_NEAR(clock.SecondsUntilTick(), 0.05, 1e-9);
}

} // namespace
} // namespace Orvane::Engine
