#include "network/actions/ClientStorageActions.h"
#include "ui/character/CharacterScreenTest.h"
#include "ui/shell/panels/UIBase.h"
#include "ui/shell/panels/UIBlockController.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The windows that the gameplay HUD opens when an item's button or the server asks for them.
class Hud : public CharacterScreenTest {
protected:
    Hud() {
        AddFiles({
            {"refines/blade.json", R"({"type": "ItemRefine", "levels": [{"successRate": 1, "requireGold": 10}]})"},
            {"items/blade.json", R"({"type": "WeaponItem", "id": "blade", "defaultTitle": "Blade",
                "weaponType": "weapon-types/sword", "itemRefine": "refines/blade"})"},
        });
        StartWithHud(R"({"canRefineItemByPlayer": true})");
    }
};

TEST_F(Hud, AnItemsRefineButtonOpensTheRefineDialogOnThatItem) {
    Give(*player, "items/blade");
    Press(KeyCode::I);
    Settle();
    Click(Element("Inventory/Items")->Children()[0]);
    ASSERT_TRUE(IsShown("Inventory/Refine"));
    Click("Inventory/Refine");
    ASSERT_TRUE(IsShown("Windows/Refine"));
    EXPECT_EQ(TextOf("Windows/Refine/WorkedTitle"), "Blade");
    EXPECT_EQ(TextOf("RefiningLevel"), "Refining Level: +1");
}

TEST_F(Hud, TheServerOpeningAStorageShowsItsWindowAndClosingItHidesIt) {
    ClientStorageActions::NotifyStorageOpened(StorageType::Player, player->Id(), 0, 0, 0);
    Step();
    EXPECT_TRUE(IsShown("PlayerStorage"));
    EXPECT_EQ(TextOf("PlayerStorage/Load"), "Unlimit Weight");
    ClientStorageActions::NotifyStorageOpened(StorageType::Guild, "guild", 0, 0, 0);
    Step();
    EXPECT_FALSE(IsShown("PlayerStorage")) << "one storage window at a time";
    EXPECT_TRUE(IsShown("GuildStorage"));
    ClientStorageActions::NotifyStorageClosed();
    Step();
    EXPECT_FALSE(IsShown("GuildStorage"));
}

TEST_F(Hud, WindowsWithFieldsToTypeInHoldTheCharacterWhileTheyAreOpen) {
    // A LAN host answers the social windows with a message dialog, which holds the character by itself.
    const auto isBlocked = [] { return UIBlockController::IsBlockController(); };
    const struct {
        KeyCode key;
        const char* window;
        bool blocks;
    } cases[] = {
        {KeyCode::N, "Crafting", true}, {KeyCode::H, "CashShop", true}, {KeyCode::T, "Friends", true},
        {KeyCode::G, "Guild", true},    {KeyCode::F5, "Mail", true},    {KeyCode::I, "Inventory", false},
    };
    ASSERT_FALSE(isBlocked());
    for (const auto& [key, window, blocks] : cases) {
        Press(key);
        Step();
        ASSERT_TRUE(IsShown(window)) << window;
        EXPECT_EQ(isBlocked(), blocks) << window;
        Part<UIBase>(std::string("Windows/") + window).Hide();
        Step();
        EXPECT_FALSE(isBlocked()) << window;
    }
    TakeErrors();
}

} // namespace
} // namespace Orvane::Testing
