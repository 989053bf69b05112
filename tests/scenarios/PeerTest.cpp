#include "support/Peer.h"

#include <gtest/gtest-spi.h>

#include "engine/base/Time.h"
#include "support/EngineTest.h"

namespace Orvane::Testing {
namespace {

using Peers = EngineTest;

// Every scenario rests on this: a peer whose failures went unheard would make them all pass.
TEST_F(Peers, KeepInStepAndReportTheirFailures) {
    Peer<EngineTest> peer;
    Step(3);
    const auto describe = [](EngineTest&, std::string word, int factor) {
        return word + std::to_string(Engine::Time::FrameCount() * factor);
    };
    EXPECT_EQ(peer.Do(describe, "frame ", 2), "frame 6");
    EXPECT_NONFATAL_FAILURE(peer.Do([](EngineTest&) { ADD_FAILURE() << "on purpose"; }), "on purpose");

    EXPECT_NONFATAL_FAILURE(Peer<EngineTest>().Do([](EngineTest&) { Engine::Log::Error("Test", "on purpose"); }),
                            "did not end well");
}

} // namespace
} // namespace Orvane::Testing
