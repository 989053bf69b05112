#include <gmock/gmock.h>

#include "engine/base/DurationHistogram.h"

namespace Orvane::Engine {
namespace {

TEST(DurationHistogram, PercentilesFallInTheirStepAndTheLongestIsExact) {
    DurationHistogram durations;
    EXPECT_EQ(durations.Percentile(0.99), 0);
    for (int index = 1; index <= 100; ++index)
        durations.Add(index);
    // A 5 s one counts in the last step, and stays the longest as it was.
    durations.Add(5000);
    EXPECT_EQ(durations.Count(), 101u);
    EXPECT_NEAR(durations.Percentile(0.5), 51, 0.06);
    EXPECT_NEAR(durations.Percentile(0.98), 99, 0.06);
    EXPECT_EQ(durations.Percentile(1), 5000);
    EXPECT_EQ(durations.Longest(), 5000);
    durations.Clear();
    EXPECT_EQ(durations.Count(), 0u);
}

} // namespace
} // namespace Orvane::Engine
