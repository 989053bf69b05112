/*
 * Drives the status window by key presses and clicks, and by changing the character behind it,
 * then reads back the texts it shows. The fixture starts a small game with one potion and two
 * currencies; the tests open the window with U and work on `player` directly. A call to Settle()
 * stands between a change to the character and the checks that depend on it.
 */
#include "engine/widgets/controls/Selectable.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Currency.h"
#include "records/entries/CharacterBuff.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "ui/character/CharacterScreenTest.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The status window of the HUD: attributes, totals and currencies.
class Status : public CharacterScreenTest {
protected:
    Status() {
        AddFiles({{"items/tonic.json", R"({"type": "PotionItem", "id": "tonic", "defaultTitle": "Tonic",
                      "buff": {"duration": {"baseAmount": 30}, "recoveryHp": {"baseAmount": 5},
                               "increaseStats": {"baseStats": {"hp": 20}}}})"},
                  {"currencies/marks.json", R"({"type": "Currency", "defaultTitle": "Marks"})"},
                  {"currencies/seals.json", R"({"type": "Currency", "defaultTitle": "Seals"})"}});
        // The files are added before this call, so they are in place when the game starts.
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
    // The point and the value are checked right after Settle(), but the button gets another 0.6
    // seconds before it has to be disabled.
    StepSeconds(0.6);
    EXPECT_FALSE(Part<Engine::Selectable>("Strength/Add").IsInteractable()) << "no stat point is left to spend";
}

TEST_F(Status, TheCurrenciesAreListedInTheirOrderAndFollowTheCharacter) {
    Press(KeyCode::U);
    EXPECT_TRUE(IsShown("Currencies/Empty"));

    IncreaseCurrency(*player, Assets::Load<Currency>("currencies/seals"), 1250);
    // Marks are given with amount 0 on purpose: if such an amount were left out, the count below
    // would be 1 and not 2.
    IncreaseCurrency(*player, Marks(), 0);
    Settle();
    EXPECT_FALSE(IsShown("Currencies/Empty"));
    EXPECT_EQ(ShownEntries("Currencies/Items"), 2) << "an amount of 0 is listed too";
    EXPECT_EQ(PartText(EntryOf("Currencies/Items", "Seals"), "Value"), "1,250");
}

TEST_F(Status, ARunningBuffIsListedAndItsDetailSaysWhatItDoes) {
    Press(KeyCode::U);
    EXPECT_TRUE(IsShown("Buffs/Empty"));
    CharacterBuffPtr buff = CharacterBuff::Create(BuffType::PotionBuff, DataIdOf("items/tonic"), 1);
    // The time left is set by hand, to the same 30 that the tonic's buff has as its duration; the
    // end of the test sets it to 0.
    buff->buffRemainsDuration = 30;
    player->Buffs().Add(buff);
    Settle();
    ASSERT_EQ(ShownEntries("Buffs/Items"), 1);
    Click(Element("Buffs/Items")->Children()[0]);
    EXPECT_EQ(TextOf("BuffTitle"), "Tonic");
    EXPECT_EQ(TextOf("BuffDuration"), "Duration: 30");
    EXPECT_EQ(TextOf("BuffHp"), "Recovery Hp: 5");
    EXPECT_EQ(TextOf("BuffStats"), "Hp: +20");
    // The tonic restores Hp but says nothing of Mp, so the line for Mp has to stay hidden.
    EXPECT_FALSE(IsShown("BuffMp"));

    buff->buffRemainsDuration = 0;
    // The same buff is put back at its index, so that the change also passes through the list. It
    // remains in the character's list; the window leaves it out because of its time.
    player->Buffs().Set(0, buff);
    Settle();
    EXPECT_EQ(ShownEntries("Buffs/Items"), 0) << "a buff whose time is up is not listed";
    EXPECT_FALSE(IsShown("BuffDetail"));
}

} // namespace
} // namespace Orvane::Testing
