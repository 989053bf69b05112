/*
 * Checks the admission of claimed triggers, the byte form of aims and hit reports, and the stagger
 * of pellets, all without starting a game. The ledger tests feed claims and clock times to one
 * scheduled action and read the outcome from the indices that its callback collects.
 */
#include <gmock/gmock.h>

#include "combat/actions/TriggerLedger.h"
#include "combat/damage/DamageInfoExtensions.h"
#include "combat/hits/HitRegisterMessage.h"

namespace Orvane::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// An accepted action with the seed 7, whose two triggers are due at 10 and 11 seconds.
class TriggerLedgerTest : public ::testing::Test {
protected:
    TriggerLedgerTest() {
        ledger.Open(7, [this](uint8_t triggerIndex, const AimPosition&) { applied.push_back(triggerIndex); });
        ledger.Schedule(7, {10, 11});
    }

    TriggerLedger ledger;
    std::vector<int> applied;
};

TEST_F(TriggerLedgerTest, HonoursEachTriggerOfAnAcceptedActionOnce) {
    // Seed 8 was never opened and index 2 lies past the two scheduled triggers, so both claims are
    // dropped. Trigger 0 passes although it comes a second late, and its repeat changes nothing.
    ledger.Claim(8, 1, {}, 11);
    ledger.Claim(7, 2, {}, 11);
    ledger.Claim(7, 0, {}, 11);
    ledger.Claim(7, 0, {}, 11);
    EXPECT_THAT(applied, ElementsAre(0));
}

TEST_F(TriggerLedgerTest, AnEarlyClaimWaits) {
    ledger.Claim(7, 0, {}, 5);
    ledger.Claim(7, 1, {}, 5);
    EXPECT_THAT(applied, IsEmpty());
    // A waiting claim is let through slightly early: 9.8 is enough for the trigger due at 10, but
    // not for the one due at 11.
    ledger.Settle(9.8);
    EXPECT_THAT(applied, ElementsAre(0));
    ledger.Settle(10.8);
    EXPECT_THAT(applied, ElementsAre(0, 1));
}

TEST_F(TriggerLedgerTest, TriggersCannotBeSavedUp) {
    ledger.Claim(7, 0, {}, 14.1);
    EXPECT_THAT(applied, IsEmpty());
}

template <class Record>
std::vector<uint8_t> BytesOf(const Record& record) {
    Engine::WireWriter writer;
    writer.Record(record);
    return {writer.Data().begin(), writer.Data().end()};
}

TEST(CombatWireForms, AnAimCarriesOnlyWhatItsTypeNeeds) {
    EXPECT_THAT(BytesOf(AimPosition()), ElementsAre(0));
    // After the type byte 2 come the position as three little-endian floats and the direction as
    // three signed bytes in hundredths, so -1 is stored as -100, which is 0x9c, and 0.5 as 50.
    EXPECT_THAT(BytesOf(AimPosition::CreateDirection({1, 0, -2}, {0, -1, 0.5f})),
                ElementsAre(2, 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0, 0xc0, 0, 0x9c, 50));
}

TEST(CombatWireForms, AHitReportCannotClaimMoreHitsThanItHolds) {
    std::vector<uint8_t> bytes =
        BytesOf(HitRegisterMessage{.randomSeed = 3, .hits = {{.objectId = 9}, {.objectId = 5}}});
    EXPECT_EQ(Engine::WireReader(bytes).Read<HitRegisterMessage>().hits.at(1).objectId, 5u);

    bytes.resize(bytes.size() / 2);
    EXPECT_ANY_THROW(Engine::WireReader(bytes).Read<HitRegisterMessage>());
}

TEST(Stagger, IsTheSameForOneShotAndDiffersBetweenPellets) {
    DamageLaunch launch{.simulateSeed = INT32_MAX, .fireStagger = {2, 5}};
    const Vector2 first = GetStagger(launch);
    EXPECT_EQ(GetStagger(launch), first);
    // Only spreadIndex changes here, and pellets 1 to 29 are compared with pellet 0, not with one
    // another.
    for (launch.spreadIndex = 1; launch.spreadIndex < 30; ++launch.spreadIndex) {
        const Vector2 stagger = GetStagger(launch);
        EXPECT_NE(stagger, first);
        EXPECT_LE(std::abs(stagger.x), 2);
        EXPECT_LE(std::abs(stagger.y), 5);
    }
}

} // namespace
} // namespace Orvane::Testing
