/*
 * Checks how stats, equipment bonuses and attribute requirements are turned into text: signs,
 * percentages, decimals and which zero entries are left out. The first two tests use the text
 * generator alone, and the later ones load attributes and a damage element and go through the
 * views. Expected texts are compared whole almost everywhere, so the order of the lines and the
 * line feeds count as well.
 */
#include "gamedata/characters/Attribute.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/equipment/EquipmentBonus.h"
#include "support/GameUiTest.h"
#include "ui/character/amounts/UIAttributeAmounts.h"
#include "ui/character/stats/CharacterStatsTextGenerateData.h"
#include "ui/character/stats/UIBaseEquipmentBonus.h"

namespace Orvane::Testing {
namespace {

// Builds the text with formats for seven stats only; a stat without a format here, such as
// testStat1, adds no line. For rates, health and weight switch to their own formats as well.
std::string TextOfStats(const CharacterStats& stats, bool isRate, bool isBonus) {
    CharacterStatsTextGenerateData generator;
    generator.data = stats;
    generator.isRate = isRate;
    generator.isBonus = isBonus;
    generator.hpStatsFormat = isRate ? "UI_FORMAT_HP_RATE" : "UI_FORMAT_HP";
    generator.mpStatsFormat = "UI_FORMAT_MP";
    generator.evasionStatsFormat = "UI_FORMAT_EVASION";
    generator.criRateStatsFormat = "UI_FORMAT_CRITICAL_RATE";
    generator.goldRateStatsFormat = "UI_FORMAT_GOLD_RATE";
    generator.moveSpeedStatsFormat = "UI_FORMAT_MOVE_SPEED";
    generator.weightLimitStatsFormat = isRate ? "UI_FORMAT_WEIGHT_RATE" : "UI_FORMAT_WEIGHT";
    return generator.GetText();
}

TEST(StatTexts, EachKindOfStatPrintsItsOwnWayAndOnlyNonZeroOnesAreListed) {
    // Critical and gold rates are printed as percentages even when isRate is off: 0.055 becomes
    // 5.50%, and 0.1 becomes 10% without decimals. Whether a stat is listed depends on its value
    // and not on the printed number, so 0.4 health still gives the line "Hp: +0".
    const struct {
        CharacterStats stats;
        bool isRate, isBonus;
        std::string text;
    } cases[] = {
        {{}, false, false, ""},
        {{.criRate = 0.055f}, false, false, "Cri. Rate: 5.50%"},
        {{.goldRate = 0.1f}, false, false, "Gold Rate: 10%"},
        {{.moveSpeed = 5.5f}, false, false, "Move Speed: 5.50"},
        {{.weightLimit = 100}, false, false, "Weight: 100.00"},
        {{.hp = -5}, false, true, "Hp: -5"},
        {{.hp = 0.4f}, false, true, "Hp: +0"},
        {{.hp = 0.1f}, true, false, "Hp: 10.00%"},
        // The weight limit's rate has no built-in text, so its line is empty but still takes a line feed.
        {{.hp = 0.1f, .weightLimit = 0.1f}, true, false, "Hp: 10.00%\n"},
        {{.weightLimit = 0.1f}, true, false, ""},
        {{.mp = 10, .evasion = 3}, false, false, "Mp: 10\nEvasion: 3"},
        {{.testStat1 = 4}, false, false, ""},
    };
    for (const auto& [stats, isRate, isBonus, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextOfStats(stats, isRate, isBonus), text);
    }
}

TEST(StatTexts, EveryLabelGetsItsLineAlsoWhenTheStatIsZero) {
    // This test has no fixture, so it clears the world itself, both before it creates the label's
    // object and when it is done.
    Engine::World::Reset();
    SceneObject* object = World::Create();
    CharacterStatsTextGenerateData generator;
    generator.hpStatsFormat = "UI_FORMAT_HP";
    generator.uiTextHp = object->AddComponent<TextWrapper>();
    generator.isBonus = true;
    // Zero health is left out of the joined text, yet its own label is still written, with the
    // plus sign of a bonus.
    EXPECT_EQ(generator.GetText(), "");
    EXPECT_EQ(generator.uiTextHp->GetText(), "Hp: +0");
    Engine::World::Reset();
}

/// The one view whose text is all that the base builds.
class BonusView : public UIBaseEquipmentBonus<int> {
protected:
    // Left empty because the tests call the text builder directly and never give the view any data
    // to show.
    void UpdateData() override {}
};

class EquipmentBonusTexts : public GameUiTest {
protected:
    EquipmentBonusTexts() {
        AddFiles({{"attributes/grit.json", R"({"type": "Attribute", "defaultTitle": "Grit"})"},
                  {"elements/fire.json", R"({"type": "DamageElement", "defaultTitle": "Fire"})"}});
        // The files have to be added before the game data is loaded, since the tests fetch the
        // attribute and the element from it.
        LoadGame();
        view = World::Create()->AddComponent<BonusView>();
    }

    BonusView* view = nullptr;
};

TEST_F(EquipmentBonusTexts, StatsThenRatesThenEachListWithSignedNumbers) {
    Attribute* grit = Assets::Load<Attribute>("attributes/grit");
    DamageElement* fire = Assets::Load<DamageElement>("elements/fire");
    EXPECT_EQ(view->GetEquipmentBonusText({}), "");
    EXPECT_EQ(view->GetEquipmentBonusText({.stats = {.hp = 100}}), "Hp: +100");
    // The rate of 0.1 becomes 10.00% and comes before the attributes. The second grit entry is 0
    // and gets no line.
    EXPECT_EQ(view->GetEquipmentBonusText({.statsRate = {.hp = 0.1f}, .attributes = {{grit, 5}, {grit, 0}}}),
              "Hp: +10.00%\nGrit: +5");
    // A damage range is listed when either end is not zero, so 0 to 20 stays and 0 to 0 is
    // dropped. The sign stands only before the lower end.
    EXPECT_EQ(view->GetEquipmentBonusText({.damages = {{fire, {0, 20}}, {fire, {0, 0}}}}), "Fire Damage: +0~20");
    EXPECT_EQ(view->GetEquipmentBonusText({.armors = {{fire, -3}}}), "Fire Armor: -3");
    // Only the end of the line is looked for, so the test does not depend on the title of the
    // default element.
    EXPECT_EQ(view->GetEquipmentBonusText({.resistances = {{nullptr, 0.25f}}}).find("Resistance: +25.00%") !=
                  std::string::npos,
              true)
        << "a resistance without an element is the default element's";
}

TEST_F(EquipmentBonusTexts, RequirementsAreSetAgainstWhatThePlayingCharacterHas) {
    Attribute* grit = Assets::Load<Attribute>("attributes/grit");
    auto* amounts = World::Create()->AddComponent<UIAttributeAmounts>();
    // The label sits on the view's own object, so hiding the summary at the end of the test
    // switches that object off.
    amounts->uiTextAllAmounts = amounts->Owner().AddComponent<TextWrapper>();
    // The display type is set before SetData, as the text is read right after that call. Without a
    // playing character the amount owned counts as 0, which falls short of 5 and is shown in red.
    amounts->displayType = UIAttributeAmounts::DisplayType::Requirement;
    amounts->SetData(AttributeAmounts{{grit, 5}});
    EXPECT_EQ(amounts->uiTextAllAmounts->GetText(), "Grit: <color=red>0/5</color>") << "no one plays yet";

    amounts->displayType = UIAttributeAmounts::DisplayType::Rate;
    amounts->isBonus = true;
    // The same amount type now carries a rate: 0.05 is printed as 5.00%, with a plus sign because
    // isBonus is on.
    amounts->SetData(AttributeAmounts{{grit, 0.05f}});
    EXPECT_EQ(amounts->uiTextAllAmounts->GetText(), "Grit: +5.00%");

    amounts->SetData(AttributeAmounts{{grit, 0}});
    EXPECT_FALSE(amounts->uiTextAllAmounts->Owner().IsActive()) << "nothing but zeros has no summary";
}

} // namespace
} // namespace Orvane::Testing
