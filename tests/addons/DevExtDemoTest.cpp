/*
 * Registers the addons, checks that testStat1 follows the operators of CharacterStats (3 + 3 is 6,
 * 3 * 4.0f is 12, 3 * 3 is 9), then resets the extension instance and the core.
 */
#include "addons/Addons.h"
#include "core/CoreTypes.h"
#include "gamedata/GameExtensionInstance.h"
#include "gamedata/characters/CharacterStats.h"
#include "support/EngineTest.h"

namespace Orvane {
namespace {

class SampleAddons : public Testing::EngineTest {
public:
    SampleAddons() { RegisterAddons(); }
    ~SampleAddons() override {
        GameExtensionInstance::Reset();
        ResetCore();
    }
};

TEST_F(SampleAddons, TheExtraStatTakesPartInAllArithmetic) {
    CharacterStats stats;
    stats.testStat1 = 3;
    EXPECT_EQ((stats + stats).testStat1, 6);
    EXPECT_EQ((stats * 4.0f).testStat1, 12);
    EXPECT_EQ((stats * stats).testStat1, 9);
}

} // namespace
} // namespace Orvane
