/*
 * Opens the skill book with its key and checks the details shown for a chosen skill: its level,
 * its costs and what the next level asks for. The fixture defines an active and a passive skill
 * and a class that gives the first of them at level 1. The level on the screen is the class's
 * level plus the learned one, while the player's own list holds only the learned part. Skill
 * points are set before the book is opened.
 */
#include "ui/character/CharacterScreenTest.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The skill book of the HUD.
class Skills : public CharacterScreenTest {
protected:
    Skills() {
        // Strike's needed character level starts at 1 and grows by 2 with each level: 1, 3 and 5
        // for its levels 1, 2 and 3. Ward states no requirement of its own.
        AddFiles({
            {"skills/strike.json", R"({"type": "Skill", "id": "strike", "defaultTitle": "Strike", "maxLevel": 3,
                "consumeMp": {"baseAmount": 5}, "coolDownDuration": 4,
                "requirement": {"characterLevel": {"baseAmount": 1, "amountIncreaseEachLevel": 2}}})"},
            {"skills/ward.json", R"({"type": "Skill", "id": "ward", "defaultTitle": "Ward", "maxLevel": 2,
                "skillType": "Passive"})"},
            {"classes/hero.json", R"({"type": "PlayerCharacter", "id": "hero", "startMap": "maps/field",
                "skillLevels": [{"skill": "skills/strike", "level": 1}, {"skill": "skills/ward"}],
                "stats": {"baseStats": {"hp": 100, "mp": 50, "moveSpeed": 5, "weightLimit": 1000}}})"},
        });
        Start();
    }
};

TEST_F(Skills, KOpensTheBookAndLearningRaisesTheLevelOfTheChosenSkill) {
    player->SetSkillPoint(2);
    Press(KeyCode::K);
    ASSERT_TRUE(IsShown("Skills"));
    EXPECT_EQ(ShownEntries("Skills/Items"), 2);

    Click(EntryOf("Skills/Items", "Strike"));
    EXPECT_EQ(TextOf("SkillTitle"), "Strike");
    EXPECT_EQ(TextOf("SkillLevel"), "Lv: 1");
    EXPECT_EQ(TextOf("SkillMp"), "Consume Mp: 5");
    EXPECT_EQ(TextOf("SkillCoolDown"), "Cooldown: 4");
    EXPECT_EQ(TextOf("NeedLevel"), "Require Level: <color=red>1/3</color>") << "the next level asks for level 3";

    Click("LevelUp");
    Settle();
    // The book shows level 2 below, which is this learned 1 plus the 1 from the class.
    EXPECT_EQ(player->Skills()[0]->level, 1) << "learned once, on top of the level that the class gives";
    EXPECT_EQ(player->SkillPoint(), 1);
    EXPECT_EQ(TextOf("SkillTitle"), "Strike") << "the chosen skill stays chosen when the list is drawn again";
    EXPECT_EQ(TextOf("SkillLevel"), "Lv: 2");
    EXPECT_EQ(TextOf("NeedLevel"), "Require Level: <color=red>1/5</color>") << "level 3 of it asks for level 5";
}

TEST_F(Skills, ASkillNotYetLearnedShowsNoCostButWhatItsFirstLevelTakes) {
    player->SetSkillPoint(0);
    Press(KeyCode::K);
    Click(EntryOf("Skills/Items", "Ward"));
    EXPECT_EQ(TextOf("SkillLevel"), "Lv: 0");
    EXPECT_FALSE(IsShown("SkillMp")) << "a level of 0 has no cost";
    // Neither line is shown at level 0, so the player sees only what learning the skill would
    // take.
    EXPECT_FALSE(IsShown("SkillCoolDown"));
    ASSERT_TRUE(IsShown("SkillRequirement"));
    // One point is needed and none is left, so the line is red. There is no line for the character
    // level, as Ward asks for none.
    EXPECT_EQ(TextOf("NeedPoints"), "Require Skill Points: <color=red>0/1</color>");
    EXPECT_FALSE(IsShown("NeedLevel"));

    // At the last level there is nothing more to learn.
    CharacterSkillPtr strike = player->Skills()[0];
    // A learned 2 and the class's 1 make 3, which is Strike's maximum, so the requirement part is
    // hidden.
    strike->level = 2;
    // The changed entry is written back through Set, so that the change passes through the list
    // and not only through the shared entry.
    player->Skills().Set(0, strike);
    Settle();
    Click(EntryOf("Skills/Items", "Strike"));
    EXPECT_EQ(TextOf("SkillLevel"), "Lv: 3");
    EXPECT_FALSE(IsShown("SkillRequirement"));
}

} // namespace
} // namespace Orvane::Testing
