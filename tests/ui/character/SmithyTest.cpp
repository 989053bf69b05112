/*
 * Drives the refine, dismantle and socket dialogs on items in the player's bag. Each test gives
 * items and lets the game settle, opens a dialog on one of them and compares the previewed numbers
 * with what the bag and the purse hold after the action. The dialogs work on an inventory index,
 * so the fixture looks up the item's place when it opens one. After an action the tests settle
 * again before they read the player.
 */
#include "ui/character/CharacterScreenTest.h"
#include "ui/character/smithy/UIDismantleItem.h"
#include "ui/character/smithy/UIEnhanceSocketItem.h"
#include "ui/character/smithy/UIRefineItem.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// The blacksmith's dialogs of the HUD, opened on an item of the bag as the item's own buttons open them.
class Smithy : public CharacterScreenTest {
protected:
    Smithy() {
        AddFiles({
            {"items/charm.json", R"({"type": "JunkItem", "id": "charm", "defaultTitle": "Charm", "maxStack": 10})"},
            {"items/scrap.json", R"({"type": "JunkItem", "id": "scrap", "defaultTitle": "Scrap", "maxStack": 99})"},
            {"items/ore.json", R"({"type": "JunkItem", "id": "ore", "defaultTitle": "Ore", "maxStack": 20,
                "dismantleReturnGold": 2, "dismantleReturnItems": [{"item": "items/scrap", "amount": 3}]})"},
            {"refines/blade.json", R"({"type": "ItemRefine", "levels": [
                {"successRate": 1, "requireGold": 1000,
                 "availableEnhancers": [{"item": "items/charm", "increaseSuccessRate": 0.1, "decreaseRequireGoldRate": 0.2}]},
                {"successRate": 0.5, "requireGold": 1000}]})"},
            {"items/blade.json", R"({"type": "WeaponItem", "id": "blade", "defaultTitle": "Blade",
                "weaponType": "weapon-types/sword", "itemRefine": "refines/blade", "maxSocket": 3})"},
            {"items/ruby.json",
             R"({"type": "SocketEnhancerItem", "id": "ruby", "defaultTitle": "Ruby", "maxStack": 5})"},
            {"items/opal.json",
             R"({"type": "SocketEnhancerItem", "id": "opal", "defaultTitle": "Opal", "maxStack": 5})"},
        });
        // The ore is a junk item, and this filter lets junk be dismantled.
        Start(R"({"dismantleFilter": {"includeJunk": true}})");
    }

    /// What the HUD does for an item's own button.
    template <class Dialog>
    void Open(std::string_view item) {
        // Finds the slot of the first matching stack. The item must be in the bag and no empty
        // slot may come before it, since the search stops only at a match.
        int index = 0;
        while (player->NonEquipItems()[index]->dataId != DataIdOf(item))
            ++index;
        // A dialog that is not open is inactive, so the search has to include inactive objects.
        // Its data is set before it is shown.
        Dialog& dialog = *World::Find<Dialog>(Inactive::Include);
        dialog.SetData(UIOwningCharacterItemData(InventoryType::NonEquipItems, index));
        dialog.Show();
        Step();
    }

    // Returns the first stack of the item, or null when there is none. The pointer is to the
    // carried entry itself, which lets a test change the item through it.
    CharacterItemPtr Carried(std::string_view item) const {
        for (const CharacterItemPtr& entry : player->NonEquipItems()) {
            if (entry && entry->dataId == DataIdOf(item))
                return entry;
        }
        return nullptr;
    }
};

TEST_F(Smithy, AnAddedEnhancerRaisesTheRateAndLowersTheGoldAndTheRefineSpendsIt) {
    Give(*player, "items/blade");
    Give(*player, "items/charm", 2);
    player->SetGold(2000);
    Settle();
    Open<UIRefineItem>("items/blade");
    EXPECT_EQ(TextOf("Windows/Refine/WorkedTitle"), "Blade");
    // A blade of level 1 uses the first refine level, with a rate of 1 and a price of 1,000.
    EXPECT_EQ(TextOf("RefiningLevel"), "Refining Level: +1");
    EXPECT_EQ(TextOf("SuccessRate"), "Success Rate: 100.00%");
    EXPECT_EQ(TextOf("Windows/Refine/Gold"), "Gold: 2,000/1,000");
    EXPECT_EQ(ShownEntries("Enhancers/Items"), 1);
    EXPECT_EQ(ShownEntries("Applied/Items"), 0);

    Click(Element("Enhancers/Items")->Children()[0]);
    Click("AddEnhancer");
    // The enhancer's 0.1 is added to the rate of 1 and the sum is shown as it is, not cut at 100.
    // Its gold share of 0.2 takes 200 off the price of 1,000.
    EXPECT_EQ(TextOf("SuccessRate"), "Success Rate: 110.00%");
    EXPECT_EQ(TextOf("Windows/Refine/Gold"), "Gold: 2,000/800") << "the price falls by the enhancer's share";
    EXPECT_EQ(ShownEntries("Applied/Items"), 1);

    Click("RefineNow");
    Settle();
    EXPECT_EQ(Carried("items/blade")->level, 2);
    // The reduced price is what is paid: 2,000 less 800.
    EXPECT_EQ(player->Gold(), 1200);
    EXPECT_EQ(Carried("items/charm")->amount, 1) << "the one charm that was added is spent";
    EXPECT_EQ(TextOf("RefiningLevel"), "Refining Level: +2") << "the dialog stays on the refined blade";
    EXPECT_EQ(ShownEntries("Applied/Items"), 0);
}

TEST_F(Smithy, TheReturnsOfADismantleFollowTheAmountChosen) {
    Give(*player, "items/ore", 10);
    Settle();
    Open<UIDismantleItem>("items/ore");
    // The whole stack is chosen at first. Ten ores return 2 gold and 3 scrap each, so 20 gold and
    // 30 scrap; with an amount of 3 it is 6 and 9.
    EXPECT_EQ(TextOf("AmountText"), "Amount: 10");
    EXPECT_EQ(TextOf("Windows/Dismantle/Gold"), "Gold: 20");
    EXPECT_EQ(TextOf("Windows/Dismantle/Returns"), "Scrap: 30");

    Click("ChooseAmount");
    // Selects and deletes the text in the field, so that the typed 3 replaces it and is not added
    // to it.
    Press(KeyCode::LeftControl, KeyCode::A);
    Press(KeyCode::Backspace);
    Type("3");
    Click("InputDialog/Confirm");
    EXPECT_EQ(TextOf("AmountText"), "Amount: 3");
    EXPECT_EQ(TextOf("Windows/Dismantle/Gold"), "Gold: 6");
    EXPECT_EQ(TextOf("Windows/Dismantle/Returns"), "Scrap: 9");

    Click("DismantleNow");
    Settle();
    EXPECT_EQ(Carried("items/ore")->amount, 7);
    EXPECT_EQ(Carried("items/scrap")->amount, 9);
}

TEST_F(Smithy, EachFilledSocketIsListedByItsIndexAndTakingOneOutEmptiesThatOne) {
    Give(*player, "items/blade");
    Give(*player, "items/ruby");
    Settle();
    // Sockets 0 and 2 are filled and socket 1 is empty; an id of 0 means an empty socket. They are
    // set straight on the carried item before the dialog opens.
    Carried("items/blade")->sockets = {DataIdOf("items/opal"), 0, DataIdOf("items/opal")};
    Open<UIEnhanceSocketItem>("items/blade");
    ASSERT_EQ(ShownEntries("FilledSockets/Items"), 2) << "the empty socket has no entry";
    EXPECT_EQ(ShownEntries("Enhancers/Items"), 1) << "only the socket enhancers of the bag";

    auto& dialog = *World::Find<UIEnhanceSocketItem>();
    Click(Element("FilledSockets/Items")->Children()[1]);
    // The second entry of the list stands for socket 2, not 1, because the empty socket between
    // them is not listed.
    EXPECT_EQ(dialog.SelectedSocketIndex(), 2);
    Click("RemoveEnhancer");
    Settle();
    // A copy, kept to show further down that pressing Enhance without a choice changes nothing.
    const std::vector<int32_t> sockets = Carried("items/blade")->sockets;
    ASSERT_EQ(sockets.size(), 3u);
    EXPECT_EQ(sockets[0], DataIdOf("items/opal"));
    // Taking an enhancer out writes 0 into its place and keeps the size, so the other sockets keep
    // their indexes.
    EXPECT_EQ(sockets[2], 0);

    Click("Enhance");
    Settle();
    EXPECT_EQ(Carried("items/blade")->sockets, sockets) << "nothing is set in while no enhancer is chosen";
    Click(Element("Enhancers/Items")->Children()[0]);
    Click("Enhance");
    Settle();
    // Sockets 1 and 2 are both free by now, and the lower index is filled.
    EXPECT_EQ(Carried("items/blade")->sockets[1], DataIdOf("items/ruby")) << "the first free socket takes it";
}

} // namespace
} // namespace Orvane::Testing
