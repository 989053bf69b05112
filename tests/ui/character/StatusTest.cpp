#include "engine/widgets/controls/Selectable.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Currency.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "ui/character/CharacterScreenTest.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The status window of the HUD: attributes, totals and currencies.
class Status : public CharacterScreenTest {
protected:
    Status() {
        AddFiles({{"currencies/marks.json", R"({"type": "Currency", "defaultTitle": "Marks"})"},
                  {"currencies/seals.json", R"({"type": "Currency", "defaultTitle": "Seals"})"}});
        Start();
        // Nothing in this small game costs or gives them, which would register them.
        GameInstance::AddCurrencies({Marks(), Assets::Load<Currency>("currencies/seals")});
    }

    static Currency* Marks() { return Assets::Load<Currency>("currencies/marks"); }
};

TEST_F(Status, UOpensItAndAStatPointGoesToTheAttributeWhoseButtonIsPressed) {
    player->SetStatPoint(1);
    Press(KeyCode::U);
    ASSERT_TRUE(IsShown("Status"));
    EXPECT_EQ(TextOf("Strength/Title"), "Strength");
    EXPECT_EQ(TextOf("Strength/Value"), "0");
    EXPECT_TRUE(Part<Engine::Selectable>("Strength/Add").IsInteractable());
    EXPECT_NE(TextOf("Totals").find("Hp: 100"), std::string::npos);

    Click("Strength/Add");
    Settle();
    EXPECT_EQ(player->StatPoint(), 0);
    EXPECT_EQ(TextOf("Strength/Value"), "1");
    EXPECT_EQ(TextOf("Dexterity/Value"), "0");
    StepSeconds(0.6);
    EXPECT_FALSE(Part<Engine::Selectable>("Strength/Add").IsInteractable()) << "no stat point is left to spend";
}

TEST_F(Status, TheCurrenciesAreListedInTheirOrderAndFollowTheCharacter) {
    Press(KeyCode::U);
    EXPECT_TRUE(IsShown("Currencies/Empty"));

    IncreaseCurrency(*player, Assets::Load<Currency>("currencies/seals"), 1250);
    IncreaseCurrency(*player, Marks(), 0);
    Settle();
    EXPECT_FALSE(IsShown("Currencies/Empty"));
    EXPECT_EQ(ShownEntries("Currencies/Items"), 2) << "an amount of 0 is listed too";
    EXPECT_EQ(PartText(EntryOf("Currencies/Items", "Seals"), "Value"), "1,250");
}

} // namespace
} // namespace Orvane::Testing
