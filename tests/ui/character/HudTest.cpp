/*
 * Checks that the full gameplay HUD opens windows in answer to events from elsewhere: an item's
 * button in the bag, or a storage notice from the server. It needs StartWithHud, since the plain
 * windows of Start come without the part that listens for these.
 */
#include "network/actions/ClientStorageActions.h"
#include "ui/character/CharacterScreenTest.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The windows that the gameplay HUD opens when an item's button or the server asks for them.
class Hud : public CharacterScreenTest {
protected:
    Hud() {
        // The blade names a refine definition, which gives it a level to be refined to.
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
    // A new blade has not been refined, so the level on offer is the first.
    EXPECT_EQ(TextOf("RefiningLevel"), "Refining Level: +1");
}

TEST_F(Hud, TheServerOpeningAStorageShowsItsWindowAndClosingItHidesIt) {
    // The client's notice is raised directly, with no request behind it, so one frame is enough
    // and no Settle is needed.
    ClientStorageActions::NotifyStorageOpened(StorageType::Player, player->Id(), 0, 0, 0);
    Step();
    EXPECT_TRUE(IsShown("PlayerStorage"));
    EXPECT_EQ(TextOf("PlayerStorage/Load"), "Unlimit Weight");
    // The player's storage is deliberately left open, to see the guild's replace it.
    ClientStorageActions::NotifyStorageOpened(StorageType::Guild, "guild", 0, 0, 0);
    Step();
    EXPECT_FALSE(IsShown("PlayerStorage")) << "one storage window at a time";
    EXPECT_TRUE(IsShown("GuildStorage"));
    ClientStorageActions::NotifyStorageClosed();
    Step();
    EXPECT_FALSE(IsShown("GuildStorage"));
}

} // namespace
} // namespace Orvane::Testing
