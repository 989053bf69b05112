/*
 * Watches recovery that is paid out tick by tick, from the buff of a ridden vehicle and from a
 * timed buff on the player. The player starts at 20 HP with the rule's own recovery switched off,
 * so any gain comes from the buff under test. The tests step just past whole seconds, then read
 * the health and the number of recovery records still held.
 */
#include "combat/ticks/CharacterSkillAndBuffComponent.h"
#include "support/GameTest.h"
#include "world/features/VehicleEntity.h"

namespace Orvane::Testing {
namespace {

/// The player, hurt, beside a cart that heals its riders 10 HP a second and a sledge that heals nobody. Nothing else
/// heals.
class Ticks : public GameTest {
protected:
    void SetUp() override {
        // 100 HP over a duration of 10 gives the cart's 10 HP a second. The sledge has a buff too,
        // but one that recovers nothing.
        AddFiles({
            {"entities/cart.json", R"({"components": {"NetIdentity": {}, "CharacterControllerEntityMovement": {},
                "VehicleEntity": {"buff": {"duration": 10, "recoveryHp": 100}, "seats": [{}]}}})"},
            {"entities/sledge.json", R"({"components": {"NetIdentity": {}, "CharacterControllerEntityMovement": {},
                "VehicleEntity": {"buff": {"duration": 10, "recoveryMp": 0}, "seats": [{}]}}})"},
            {"buffs/rest.json", R"({"type": "StatusEffect", "buff": {"duration": 1.5, "recoveryHp": 3}})"},
        });
        StartGame(
            R"({"gameplayRule": {"type": "DefaultGameplayRule", "hpRecoveryRatePerSeconds": 0, "mpRecoveryRatePerSeconds": 0,
            "foodDecreasePerSeconds": 0, "waterDecreasePerSeconds": 0}})");
        player->SetCurrentHp(20);
    }

    VehicleEntity& Put(std::string_view vehicle) {
        auto* entity = manager->Objects().Take(*Assets::Load<VehicleEntity>(vehicle), player->Owner().Position());
        manager->Objects().Spawn(*entity);
        Step(2);
        return *entity;
    }

    size_t Records() const { return player->SkillAndBuffComponent()->RecoveryRecordCount(); }
};

TEST_F(Ticks, AVehicleHealsOnlyWhileItIsRidden) {
    VehicleEntity& cart = Put("entities/cart");
    VehicleEntity& sledge = Put("entities/sledge");
    ASSERT_TRUE(cart.Board(*player));
    StepSeconds(3.05);
    EXPECT_NEAR(player->CurrentHp(), 50, 10);

    player->ExitVehicle();
    Step(2);
    ASSERT_TRUE(sledge.Board(*player));
    // Read only after the sledge has been boarded, so that a last tick from the cart cannot blur
    // the comparison.
    const int32_t hp = player->CurrentHp();
    StepSeconds(3.05);
    EXPECT_EQ(player->CurrentHp(), hp) << "the sledge goes on giving what the cart gave";
}

TEST_F(Ticks, ABuffThatEndsLeavesNothingBehind) {
    // 3 HP over 1.5 seconds is a share of 2 HP a second, and three ticks of that share make the 6
    // HP expected at the end.
    player->ApplyBuff(DataIdOf("buffs/rest"), BuffType::StatusEffect, 1, player->GetInfo(), nullptr);
    StepSeconds(1.05);
    EXPECT_EQ(Records(), 1u);
    StepSeconds(3);
    EXPECT_EQ(player->Buffs().Count(), 0);
    EXPECT_EQ(Records(), 0u);
    // A second's share in each tick, the one that takes it off included.
    EXPECT_EQ(player->CurrentHp(), 20 + 3 * 2);
}

} // namespace
} // namespace Orvane::Testing
