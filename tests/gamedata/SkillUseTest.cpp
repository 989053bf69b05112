/*
 * Applies game rules directly to a character of a running game, without requests, and checks what
 * is left afterwards. The fixture registers its data before it starts the game and loads the skill
 * last, so that a test can use it on the player at once. One test uses up the skill's costs step
 * by step; the other takes a custom summon through its calls with no manager behind it.
 */
#include "gamedata/ICustomSummonManager.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/entries/CharacterSummon.h"
#include "records/rules/ItemStacks.h"
#include "support/GameTest.h"

namespace Orvane::Testing {
namespace {

/// The player knows a shot that costs two pebbles and a bullet.
class SkillUseTest : public GameTest {
protected:
    void SetUp() override {
        AddFiles({
            {"ammo/bullets.json", R"({"type": "AmmoType"})"},
            {"items/bullet.json", R"({"type": "AmmoItem", "maxStack": 9, "ammoType": "ammo/bullets"})"},
            {"skills/shot.json", R"({"type": "Skill", "requireItems": [{"item": "items/pebble", "amount": 2}],
                "requireAmmoType": "BasedOnSkill", "requireAmmos": [{"ammoType": "ammo/bullets", "amount": 1}]})"},
        });
        StartGame();
        ASSERT_TRUE(player);
        shot = Assets::Load<BaseSkill>("skills/shot");
    }

    int32_t Held(std::string_view item) { return CountNonEquipItems(*player, DataIdOf(item)); }

    BaseSkill* shot = nullptr;
};

TEST_F(SkillUseTest, ASkillTakesItsItemsOnlyWhenItsAmmunitionIsThereToo) {
    Give(*player, "items/pebble", 2);
    DamageLaunch use;

    // Two pebbles pay for one use, but no bullet is held, so the refusal must leave both.
    EXPECT_FALSE(shot->ApplySkill(*player, use));
    EXPECT_EQ(Held("items/pebble"), 2);

    Give(*player, "items/bullet", 1);
    EXPECT_TRUE(shot->ApplySkill(*player, use));
    EXPECT_EQ(Held("items/pebble"), 0);
    EXPECT_EQ(Held("items/bullet"), 0);
    EXPECT_FALSE(shot->ApplySkill(*player, use)) << "the items are gone now";
}

TEST_F(SkillUseTest, ACustomSummonWithoutItsManagerSummonsNothing) {
    ASSERT_EQ(GameInstance::CustomSummonManager, nullptr);
    // With the manager null, the id 77 leads to no prefab, and the calls below must still run
    // through.
    const CharacterSummonPtr summon = CharacterSummon::Create(SummonType::Custom, 77);

    EXPECT_EQ(summon->GetPrefab(), nullptr);
    summon->Summon(*player, 1, 10);
    EXPECT_FALSE(summon->CacheEntity());
    summon->UnSummon(*player);
}

} // namespace
} // namespace Orvane::Testing
