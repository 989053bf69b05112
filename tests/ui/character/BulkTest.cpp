#include "ui/character/CharacterScreenTest.h"
#include "ui/character/items/UINonEquipItems.h"
#include "ui/character/smithy/UIBulkItems.h"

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
        bulk = World::Find<UIBulkSellItems>(Inactive::Include);
        bulk->Show();
        Step();
    }

    UIBulkSellItems* bulk = nullptr;
};

TEST_F(Bulk, WhileItIsOpenTheBagTakesSeveralStacksAndTheirPricesAddUp) {
    auto& bag = Part<UINonEquipItems>("Inventory");
    EXPECT_EQ(TextOf("BulkSell/Gold"), "Gold: 0");
    const std::vector<SceneObject*> slots = Element("Inventory/Items")->Children();
    ASSERT_EQ(slots.size(), 2u);
    Click(slots[0]);
    Click(slots[1]);
    Step();
    EXPECT_EQ(bag.CacheSelectionManager().GetSelectedUIs().size(), 2u);
    EXPECT_EQ(TextOf("BulkSell/Gold"), "Gold: 280") << "3 tonics at 10 and a blade at 250";
    EXPECT_FALSE(IsShown("Inventory/DetailPane")) << "several stacks have no one detail";

    Click(slots[0]);
    Step();
    EXPECT_EQ(TextOf("BulkSell/Gold"), "Gold: 250") << "a second click takes a stack out again";

    bulk->Hide();
    Step(2);
    EXPECT_EQ(bag.CacheSelectionManager().selectionMode, UISelectionMode::SelectSingle);
    EXPECT_TRUE(bag.CacheSelectionManager().GetSelectedUIs().empty());
}

} // namespace
} // namespace Orvane::Testing
