/*
 * Starts coroutines that take turns by key in one KeyedTurns and checks the order in which they
 * log their beginnings and ends. Each one holds its keys over some frames, so stepping the engine
 * shows which of them overlap and which wait.
 */
#include <gmock/gmock.h>

#include "core/Vocabulary.h"
#include "mmo/database/service/KeyedTurns.h"
#include "support/EngineTest.h"

namespace Orvane::MMO {
namespace {

using Orvane::Testing::EngineTest;

class Turns : public EngineTest {
protected:
    KeyedTurns turns;
    std::vector<std::string> log;
};

Task<> Work(KeyedTurns& turns, std::vector<std::string>& log, std::vector<std::string> keys, std::string name,
            int frames) {
    // The turns last as long as this local, so they are held past the last log line, until the
    // coroutine ends.
    const auto held = co_await turns.TakeAll(std::move(keys));
    log.push_back(name + " begins");
    for (int frame = 0; frame < frames; ++frame)
        co_await NextFrame();
    log.push_back(name + " ends");
}

TEST_F(Turns, WorkOnOneKeyGoesInTheOrderItCameAndOtherKeysGoBeside) {
    Work(turns, log, {"character:a"}, "first", 3);
    Work(turns, log, {"character:a"}, "second", 1);
    Work(turns, log, {"character:b"}, "other", 1);
    Step(10);
    EXPECT_THAT(log, testing::ElementsAre("first begins", "other begins", "other ends", "first ends", "second begins",
                                          "second ends"));
    EXPECT_EQ(turns.BusyKeys(), 0u);
}

TEST_F(Turns, TwoKeysTakenInEitherOrderCannotWaitForEachOther) {
    Work(turns, log, {"guild:1", "character:a"}, "one", 2);
    Work(turns, log, {"character:a", "guild:1"}, "two", 2);
    Work(turns, log, {"guild:1"}, "three", 1);
    Step(12);
    ASSERT_EQ(log.size(), 6u);
    // One holds both keys, so neither of the others can begin before it ends. Their own order is
    // left open.
    EXPECT_THAT(std::vector(log.begin(), log.begin() + 2), testing::ElementsAre("one begins", "one ends"));
    EXPECT_THAT(log, testing::IsSupersetOf({"two begins", "two ends", "three begins", "three ends"}));
    EXPECT_EQ(turns.BusyKeys(), 0u);
}

} // namespace
} // namespace Orvane::MMO
