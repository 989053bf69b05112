/*
 * Checks the bulk sell and bulk dismantle panels, which have no list of their own: they total
 * whatever stacks are selected in the bag. Opening a panel switches the bag's selection manager to
 * multiple selection, and hiding it switches back and clears the selection. The fixtures differ in
 * their stock: ordinary prices, prices too large for 32 bits, and none where only the opening of
 * the panels matters.
 */
#include "ui/character/CharacterScreenTest.h"
#include "ui/character/items/UINonEquipItems.h"
#include "ui/character/smithy/UIBulkItems.h"
#include "ui/character/smithy/UIDismantleItem.h"
#include "ui/shell/panels/UIBase.h"

namespace Orvane::Testing {
namespace {

using Engine::KeyCode;

/// Selling several stacks of the bag at once.
class Bulk : public CharacterScreenTest {
protected:
    Bulk() {
        AddFiles({
            {"items/tonic.json",
             R"({"type": "JunkItem", "id": "tonic", "defaultTitle": "Tonic", "maxStack": 9, "sellPrice": 10})"},
            {"items/blade.json", R"({"type": "WeaponItem", "id": "blade", "defaultTitle": "Blade", "sellPrice": 250,
                "weaponType": "weapon-types/sword"})"},
        });
        Start();
        Give(*player, "items/tonic", 3);
        Give(*player, "items/blade");
        Settle();
        Press(KeyCode::I);
        // The search includes inactive objects so that the panel is found before it has been
        // shown.
        bulk = World::Find<UIBulkSellItems>(Inactive::Include);
        bulk->Show();
        Step();
    }

    // Borrowed from the spawned windows, which own it; set at the end of the constructor.
    UIBulkSellItems* bulk = nullptr;
};

TEST_F(Bulk, WhileItIsOpenTheBagTakesSeveralStacksAndTheirPricesAddUp) {
    auto& bag = Part<UINonEquipItems>("Inventory");
    EXPECT_EQ(TextOf("BulkSell/Gold"), "Gold: 0");
    // The same slot pointers serve for the later clicks, so the list must keep its entries while
    // the selection changes.
    const std::vector<SceneObject*> slots = Element("Inventory/Items")->Children();
    ASSERT_EQ(slots.size(), 2u);
    Click(slots[0]);
    Click(slots[1]);
    Step();
    EXPECT_EQ(bag.CacheSelectionManager().GetSelectedUIs().size(), 2u);
    EXPECT_EQ(TextOf("BulkSell/Gold"), "Gold: 280") << "3 tonics at 10 and a blade at 250";
    EXPECT_FALSE(IsShown("Inventory/DetailPane")) << "several stacks have no one detail";

    // Taking out the tonics leaves 280 - 30 = 250.
    Click(slots[0]);
    Step();
    EXPECT_EQ(TextOf("BulkSell/Gold"), "Gold: 250") << "a second click takes a stack out again";

    bulk->Hide();
    Step(2);
    EXPECT_EQ(bag.CacheSelectionManager().selectionMode, UISelectionMode::SelectSingle);
    EXPECT_TRUE(bag.CacheSelectionManager().GetSelectedUIs().empty());
}

/// Stacks whose prices together pass what a 32-bit number holds.
class CostlyBulk : public CharacterScreenTest {
protected:
    // One crown at 1,500,000,000 still fits a signed 32-bit number, but three make 4,500,000,000,
    // past even the unsigned limit of 4,294,967,295. The sell price and the dismantle return are
    // equal so that both panels expect the same text.
    CostlyBulk() {
        AddFiles({{"items/crown.json", R"({"type": "JunkItem", "id": "crown", "defaultTitle": "Crown", "maxStack": 9,
            "sellPrice": 1500000000, "dismantleReturnGold": 1500000000})"}});
        // The crown is a JunkItem, so the dismantle filter has to let junk in.
        Start(R"({"dismantleFilter": {"includeJunk": true}})");
        Give(*player, "items/crown", 3);
        Settle();
        Press(KeyCode::I);
    }
};

TEST_F(CostlyBulk, PricesBeyondTheRangeOfAWholeNumberStillAddUp) {
    for (const char* panel : {"BulkSell", "BulkDismantle"}) {
        SCOPED_TRACE(panel);
        auto& bulk = Part<UIBase>(panel);
        bulk.Show();
        Step();
        Click(Element("Inventory/Items")->Children()[0]);
        Step();
        EXPECT_EQ(TextOf(std::string(panel) + "/Gold"), "Gold: 4,500,000,000");
        // Hiding clears the selection. Without it the click in the next round would take the
        // crowns out again instead of choosing them.
        bulk.Hide();
        Step(2);
    }
    auto& dismantle = *World::Find<UIDismantleItem>(Inactive::Include);
    // The window for a single item works on a bag slot, here slot 0 with all three crowns, and is
    // told which before it is shown.
    dismantle.SetData(UIOwningCharacterItemData(InventoryType::NonEquipItems, 0));
    dismantle.Show();
    Step();
    EXPECT_EQ(TextOf("Windows/Dismantle/Gold"), "Gold: 4,500,000,000");
}

/// The shop and the smith open the bulk panels next to the bag.
class BulkOpeners : public CharacterScreenTest {
protected:
    BulkOpeners() { Start(); }
};

TEST_F(BulkOpeners, AShopSellsSeveralAndTheDismantleWindowTurnsToDismantlingSeveral) {
    // The dialog and its shop part are switched on by hand, so no NPC has to be met first.
    Part<UIBase>("NpcDialog").Show();
    Element("NpcDialog/Shop")->SetActive(true);
    Step();
    Click("NpcDialog/SellSeveral");
    Step();
    EXPECT_TRUE(IsShown("BulkSell"));
    EXPECT_TRUE(IsShown("Inventory")) << "the stacks are chosen in the bag";
    EXPECT_EQ(Part<UINonEquipItems>("Inventory").CacheSelectionManager().selectionMode,
              UISelectionMode::SelectMultiple);
    // Both are closed so that the checks below prove that the dismantle window's button opens the
    // bag by itself.
    Part<UIBase>("BulkSell").Hide();
    Part<UIBase>("Inventory").Hide();

    World::Find<UIDismantleItem>(Inactive::Include)->Show();
    Step();
    Click("DismantleSeveral");
    Step();
    EXPECT_TRUE(IsShown("BulkDismantle"));
    EXPECT_TRUE(IsShown("Inventory"));
    EXPECT_FALSE(World::Find<UIDismantleItem>(Inactive::Include)->IsVisible());
}

} // namespace
} // namespace Orvane::Testing
