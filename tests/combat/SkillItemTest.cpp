/*
 * Follows a scroll from the bag through the spell it casts to the damage it deals, once
 * undisturbed and once interrupted. The fixture's JSON sets the timing: the hero's animation
 * places the triggers, and each trigger lays a short-lived fire area at the aimed spot. The test
 * steps the clock to chosen moments between them, then compares scrolls and health.
 */
#include "entities/DamageableHitBox.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameTest.h"

namespace Orvane::Testing {
namespace {

/// The player holds a scroll of a fire that strikes twice, at a quarter and at three quarters of a second, and faces a
/// dummy. A hit stops the spell.
class SkillItemTest : public GameTest {
protected:
    void SetUp() override {
        // Two frames at 2 a second make the clip one second long, so the rates 0.25 and 0.75 are
        // also the trigger times in seconds. A fire area of 0.35 seconds that applies at intervals
        // of 0.3 strikes once, which makes one strike per trigger.
        AddFiles({
            {"zap.json", R"({"type": "AnimationClip2D", "framesPerSec": 2, "loop": false,
                "frames": [{"type": "Sprite", "assetName": "zap 1"}, {"type": "Sprite", "assetName": "zap 2"}]})"},
            {"entities/hero.json", R"({"components": {
                "NetIdentity": {}, "CapsuleMover": {"center": [0, 1, 0]}, "CharacterControllerEntityMovement": {},
                "CharacterModel2D": {"defaultSkillActivateAnimation2D": {"down": "zap",
                    "multiHitTriggerDurationRates": [0.25, 0.75]}},
                "PlayerCharacterEntity": {"characterDatabases": ["classes/hero"]}}})"},
            {"monsters/dummy.json", R"({"type": "MonsterCharacter", "stats": {"baseStats": {"hp": 100}}})"},
            {"entities/dummy.json", R"({"components": {
                "NetIdentity": {}, "CapsuleCollider": {"radius": 0.5, "height": 4}, "CharacterModel2D": {},
                "MonsterCharacterEntity": {"characterDatabase": "monsters/dummy"}}})"},
            {"shots/fire.json", R"({"components": {"NetIdentity": {}, "AreaDamageEntity": {},
                "SphereCollider": {"radius": 2, "isTrigger": true}}})"},
            {"skills/fire.json",
             R"({"type": "SimpleAreaAttackSkill", "areaDamageEntity": "shots/fire", "castDistance": 9,
                "canBeInterruptedWhileCasting": true, "areaDuration": 0.35, "applyDuration": 0.3,
                "damageAmount": {"amount": {"baseAmount": {"min": 4, "max": 4}}}})"},
            {"items/scroll.json",
             R"({"type": "SkillItem", "maxStack": 5, "usingSkill": "skills/fire", "usingSkillLevel": 1})"},
        });
        StartGame(R"({"gameplayRule": {"type": "DefaultGameplayRule", "hpRecoveryRatePerSeconds": 0}})");
        dummy = manager->Objects().Take(*Assets::Load<BaseMonsterCharacterEntity>("entities/dummy"),
                                        player->Owner().PointToWorld({0, 0, 3}));
        manager->Objects().Spawn(*dummy);
        Give(*player, "items/scroll", 2);
        StepSeconds(0.5);
    }

    int32_t Scrolls() const { return CountNonEquipItems(*player, DataIdOf("items/scroll")); }

    void Read() {
        // The scroll's index is looked up for each reading. No target is named; the aimed position
        // alone places the fire.
        EXPECT_TRUE(player->UseSkillItem(IndexOfNonEquipItem(*player, DataIdOf("items/scroll")), false, 0,
                                         AimPosition::CreatePosition(dummy->Owner().Position())));
    }

    Ref<BaseMonsterCharacterEntity> dummy;
};

TEST_F(SkillItemTest, AScrollIsSpentByItsFirstStrikeEvenIfTheSpellIsCutShort) {
    Read();
    StepSeconds(2);
    // Two strikes have used up one scroll: the cost belongs to the reading, not to the trigger.
    EXPECT_EQ(Scrolls(), 1);
    EXPECT_EQ(dummy->CurrentHp(), 100 - 2 * 4) << "two strikes";

    Read();
    // Half a second falls between the triggers at 0.25 and 0.75, so the first has fired and the
    // second has not when the hit lands.
    StepSeconds(0.5);
    player->HitBoxes().at(0)->ReceiveDamage(
        {.instigator = dummy->GetInfo(), .damageAmounts = {{game->DefaultDamageElement(), {5, 5}}}});
    StepSeconds(2);
    EXPECT_FALSE(player->UseSkillComponent()->IsUsingSkill());
    // The health runs on from the first reading: 100 - 8 - 4 = 88.
    EXPECT_EQ(dummy->CurrentHp(), 100 - 3 * 4) << "one strike before the hit";
    EXPECT_EQ(Scrolls(), 0);
}

} // namespace
} // namespace Orvane::Testing
