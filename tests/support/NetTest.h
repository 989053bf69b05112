#pragma once

#include "support/EngineTest.h"

#include <chrono>
#include <thread>

namespace Orvane::Testing {

/// Steps the world until the condition holds, giving sockets the real time that they need. The game's clock keeps
/// pace with the machine's. False when it still does not hold after that many real seconds.
[[nodiscard]] inline bool Eventually(const std::function<bool()>& condition, double maxSeconds = 30) {
    using namespace std::chrono;
    constexpr milliseconds PAUSE{2};
    const auto deadline = steady_clock::now() + duration<double>(maxSeconds);
    while (!condition()) {
        if (steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(PAUSE);
        EngineTest::Step(1, duration<double>(PAUSE).count());
    }
    return true;
}

} // namespace Orvane::Testing
