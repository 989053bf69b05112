#include "engine/widgets/graphics/Label.h"
#include "support/GameUiTest.h"
#include "ui/shell/panels/UIBase.h"

namespace Orvane::Testing {
namespace {

/// The skill book on the shipped layouts.
class Skills : public GameUiTest {
protected:
    Skills() {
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
        StartGame();
        Spawn(R"({"template": "ui/character/skills/window"})");
        Step();
    }

    /// The shown entry of a list whose first label reads `title`.
    static SceneObject* EntryOf(std::string_view list, std::string_view title) {
        for (SceneObject* entry : Element(list)->Children()) {
            const Engine::Label* label = entry->FindInChildren<Engine::Label>();
            if (entry->IsActive() && label && label->GetText() == title)
                return entry;
        }
        throw std::runtime_error(fmt::format("{} lists no {}", list, title));
    }
};

TEST_F(Skills, LearningRaisesTheLevelOfTheChosenSkill) {
    player->SetSkillPoint(2);
    Part<UIBase>("Skills").Show();
    Step();
    EXPECT_TRUE(ShowsText("Strike"));
    EXPECT_TRUE(ShowsText("Ward"));

    Click(EntryOf("Skills/Items", "Strike"));
    EXPECT_EQ(TextOf("SkillTitle"), "Strike");
    EXPECT_EQ(TextOf("SkillLevel"), "Lv: 1");
    EXPECT_EQ(TextOf("SkillMp"), "Consume Mp: 5");
    EXPECT_EQ(TextOf("SkillCoolDown"), "Cooldown: 4");

    Click("LevelUp");
    StepSeconds(0.5);
    EXPECT_EQ(player->Skills()[0]->level, 1) << "learned once on top of the class's own level";
    EXPECT_EQ(player->SkillPoint(), 1);
    EXPECT_EQ(TextOf("SkillLevel"), "Lv: 2");
}

} // namespace
} // namespace Orvane::Testing
