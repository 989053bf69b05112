#include "records/rules/CharacterDataExtensions.h"
#include "support/GameUiTest.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/social/gacha/UIGachas.h"

namespace Orvane::Testing {
namespace {

/// A box that always yields pebbles, for ten cash, and one filed under a category that the window does not name.
class Gachas : public GameUiTest {
protected:
    Gachas() {
        AddFiles({
            {"gachas/pebbles.json", R"({"type": "Gacha", "defaultTitle": "Pebble Pot", "singleModeOpenPrice": 10,
                "multipleModeOpenPrice": 1500, "multipleModeOpenCount": 3,
                "randomItems": [{"item": "items/pebble", "minAmount": 2, "maxAmount": 2, "randomWeight": 1}]})"},
            {"gachas/hidden.json", R"({"type": "Gacha", "defaultTitle": "Secret", "category": "Hidden"})"},
        });
        StartGame();
        Spawn(R"({"template": "ui/shell/dialog-host"})");
        Spawn(R"({"template": "ui/screen", "children": [{"name": "Gacha", "template": "ui/social/gacha/window"}]})");
        window = &Part<UIGachas>("Gacha");
    }

    Ref<UIGachas> window;
};

TEST_F(Gachas, ABoxIsOpenedForCashAndThePlayerIsToldWhatCameOut) {
    player->SetUserCash(1234);
    window->Show();
    Step(4);
    EXPECT_EQ(TextOf("Gacha/Cash"), "Cash: 1,234");
    ASSERT_EQ(window->LoadedList().size(), 2u);
    // Uncategorised boxes and those of a named category are listed; only the first is.
    EXPECT_TRUE(ShowsText("Pebble Pot"));
    EXPECT_FALSE(ShowsText("Secret"));
    ASSERT_TRUE(IsShown("Gacha/DetailPane"));
    EXPECT_EQ(TextOf("Gacha/BoxTitle"), "Pebble Pot");
    EXPECT_EQ(TextOf("Gacha/SinglePrice"), "Cash: 10");
    EXPECT_EQ(TextOf("Gacha/MultiplePrice"), "Cash: 1,500");

    Click("Gacha/OpenSingle");
    Step(4);
    EXPECT_EQ(CountNonEquipItems(*player, DataIdOf("items/pebble")), 2);
    EXPECT_EQ(player->UserCash(), 1224);
    ASSERT_TRUE(IsShown("Gacha/Drawn"));
    EXPECT_EQ(Element("Gacha/GiftItems/Items")->FindAllInChildren<UICharacterItem>().size(), 1u);
    EXPECT_TRUE(StepUntil([] { return TextOf("Gacha/Cash") == "Cash: 1,224"; }));
    Click("Gacha/GiftOkay");

    // Not enough cash is the server's answer, which the failure dialog explains; nothing else changes.
    Click("Gacha/OpenMultiple");
    Step(4);
    EXPECT_EQ(player->UserCash(), 1224);
    EXPECT_FALSE(IsShown("Gacha/Drawn"));
    EXPECT_TRUE(UISceneGlobal::Singleton()->uiMessageDialog->IsVisible());
}

TEST_F(Gachas, TheFilterTrimsAndLowersItsNames) {
    std::vector<std::string> filter{"  HIDDEN "};
    std::vector<Gacha*> boxes;
    for (Gacha* box : GameInstance::Gachas | std::views::values)
        boxes.push_back(box);
    EXPECT_EQ(UIGachasUtils::GetFilteredList(boxes, filter).size(), 2u);
    EXPECT_EQ(filter[0], "hidden");
    filter.clear();
    EXPECT_EQ(UIGachasUtils::GetFilteredList(boxes, filter).size(), 1u);
}

} // namespace
} // namespace Orvane::Testing
