#pragma once

#include <source_location>

#include "support/EngineTest.h"

namespace Orvane::Testing {

/// Steps every player's world until the condition holds, for at most 20 seconds of game time, and else ends the test.
/// Datagrams on loopback are there at once, so the game's clock may run ahead of the machine's.
inline void Until(const std::function<bool()>& condition,
                  std::source_location where = std::source_location::current()) {
    if (!EngineTest::StepUntil(condition, 20)) {
        throw std::runtime_error(fmt::format("What line {} waits for did not happen", where.line()));
    }
}

} // namespace Orvane::Testing
