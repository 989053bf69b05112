/*
 * Checks the storage window at two levels, along with the view of received items. The first
 * fixture calls the window's own methods, Show(), UpdateData() and Hide(), and reads its texts and
 * state. The second opens a storage through the server's handler and moves items with clicks and
 * an amount dialog, then compares what the bag still carries with what the storage lists. Both
 * rely on one junk item, the brick, which each fixture defines for itself.
 */
#include "gamedata/items/BaseItem.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/handlers/ServerStorageHandlersExtensions.h"
#include "ui/character/CharacterScreenTest.h"
#include "ui/character/amounts/UIRewarding.h"
#include "ui/character/items/UICharacterItems.h"
#include "ui/character/storage/UIStorageItems.h"

namespace Orvane::Testing {
namespace {

/// The storage windows of the HUD, and the view of what has just been received.
class Storage : public CharacterScreenTest {
protected:
    Storage() {
        AddFiles({{"items/brick.json",
                   R"({"type": "JunkItem", "id": "brick", "defaultTitle": "Brick", "maxStack": 10, "weight": 1.5})"}});
        Start();
        // Inactive windows are included in the search, because the storage window need not be open
        // at this point.
        storage = World::Find<UIStorageItems>(Inactive::Include);
    }

    // Makes separate stacks of 2 bricks at level 1, so the number of stacks and the number of
    // bricks differ.
    static std::vector<CharacterItemPtr> Bricks(int stacks) {
        std::vector<CharacterItemPtr> items;
        for (int i = 0; i < stacks; ++i)
            items.push_back(CharacterItem::Create(DataIdOf("items/brick"), 1, 2));
        return items;
    }

    UIStorageItems* storage = nullptr;
};

TEST_F(Storage, TheWindowCountsTheWeightAndTheSlotsOfWhatItHoldsAgainstItsLimits) {
    // Limits of 0 for weight and slots mean that there is no limit, and the texts say so instead
    // of showing numbers.
    storage->Show(StorageType::Player, player->Id(), nullptr, 0, 0);
    Step();
    EXPECT_EQ(TextOf("PlayerStorage/Load"), "Unlimit Weight");
    EXPECT_EQ(TextOf("PlayerStorage/Room"), "Unlimit Slot");

    storage->Hide(true);
    storage->Show(StorageType::Player, player->Id(), nullptr, 100, 20);
    storage->UpdateData(Bricks(3));
    Step();
    // Three stacks of 2 bricks at 1.5 each weigh 3 * 2 * 1.5 = 9, while the slots count stacks and
    // so show 3.
    EXPECT_EQ(TextOf("PlayerStorage/Load"), "Weight: 9.00/100.00");
    EXPECT_EQ(TextOf("PlayerStorage/Room"), "Slot: 3/20");
    EXPECT_EQ(ShownEntries("PlayerStorage/Items"), 3);
}

TEST_F(Storage, ClosingForgetsTheStorageUnlessAnotherWindowTakesOver) {
    storage->Show(StorageType::Guild, "guild", nullptr, 10, 10);
    storage->Hide(true);
    EXPECT_EQ(storage->GetStorageType(), StorageType::None);
    // The limit is 10 here, so that the 0 read after Hide() shows that closing has reset it.
    storage->Show(StorageType::Player, player->Id(), nullptr, 10, 10);
    storage->Hide();
    EXPECT_EQ(storage->WeightLimit(), 0);
}

TEST_F(Storage, AReceivedItemIsOnlyOnShowAndTheAmountsWithoutValueAreHidden) {
    SceneObject* view =
        Spawn(R"({"template": "ui/screen", "children": [{"template": "ui/character/amounts/rewarding"}]})");
    auto* rewarding = view->FindInChildren<UIRewarding>();
    // The bag holds bricks as well, so the first received entry and the first slot of the bag
    // share an index and an item. That is the mix-up which the Unknow inventory type prevents.
    Give(*player, "items/brick", 4);
    Settle();
    RewardedItem brick;
    brick.item = Assets::Load<BaseItem>("items/brick");
    brick.level = 1;
    brick.amount = 2;
    // Gold and items are filled in and the rest keeps its defaults, which is why the lines for Exp
    // and Cash must be hidden.
    rewarding->SetData(UIRewardingData{.rewardGold = 1500, .rewardItems = {brick}});
    Step();
    EXPECT_EQ(TextOf("RewardGold"), "Reward Gold: 1,500");
    EXPECT_FALSE(IsShown("RewardExp"));
    EXPECT_FALSE(IsShown("RewardCash"));
    auto& items = Part<UICharacterItems>("RewardItems");
    EXPECT_EQ(items.inventoryType, InventoryType::Unknow)
        << "its entries must not act on the slot of the bag that has the same index";
    EXPECT_EQ(ShownEntries("RewardItems/Items"), 1);
}

/// The player's own storage, opened on the host as an NPC opens it, beside the bag.
class StorageOnHost : public CharacterScreenTest {
protected:
    StorageOnHost() {
        AddFiles({{"items/brick.json", R"({"type": "JunkItem", "id": "brick", "defaultTitle": "Brick", "maxStack": 10,
            "icon": "icons/items/stone.svg"})"}});
        StartWithHud();
    }

    // Adds up the amounts over all stacks, passing over empty entries and other items, so the
    // result does not depend on how the bricks are split.
    int Carried() const {
        int carried = 0;
        for (const CharacterItemPtr& entry : player->NonEquipItems())
            carried += entry && entry->dataId == DataIdOf("items/brick") ? entry->amount : 0;
        return carried;
    }

    // Selects and deletes the amount the dialog already holds before typing; otherwise the digits
    // would join the preset ones.
    void AnswerAmount(const std::string& amount) {
        Press(Engine::KeyCode::LeftControl, Engine::KeyCode::A);
        Press(Engine::KeyCode::Backspace);
        Type(amount);
        Click("InputDialog/Confirm");
        Settle();
    }
};

TEST_F(StorageOnHost, ItemsGoInAndComeOutByTheButtonsThatTheirPlaceOffers) {
    // Four bricks fit into one stack of at most 10, so the first entry of the bag stands for all
    // of them.
    Give(*player, "items/brick", 4);
    GameInstance::ServerStorageHandlers->OpenStorage(player->ConnectionId(), player.Get(),
                                                     *GetStorageId(*player, StorageType::Player, 0));
    Settle();
    ASSERT_TRUE(IsShown("PlayerStorage"));
    EXPECT_TRUE(IsShown("PlayerStorage/Empty"));
    Press(Engine::KeyCode::I);
    Drag("Inventory/TitleBar", Spot(640, 120));
    Click(Element("Inventory/Items")->Children()[0]);
    ASSERT_TRUE(IsShown("Inventory/MoveToStorage")) << "the bag offers to store while a storage is open";
    Click("Inventory/MoveToStorage");
    EXPECT_EQ(TextOf("InputDialog/WindowTitle"), "Move To Storage");
    AnswerAmount("3");
    EXPECT_EQ(Carried(), 1);
    ASSERT_EQ(ShownEntries("PlayerStorage/Items"), 1);

    Click(Element("PlayerStorage/Items")->Children()[0]);
    // These actions belong to items in other places, and an entry inside the storage must offer
    // none of them. The trace puts the button's name into a failure message.
    for (const char* button : {"Equip", "UnEquip", "Use", "Sell", "Offer", "MoveToStorage", "PickUp", "Refine",
                               "Repair", "Socket", "Dismantle", "Drop"}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(IsShown(std::string("PlayerStorage/") + button));
    }
    ASSERT_TRUE(IsShown("PlayerStorage/MoveFromStorage"));
    Click("PlayerStorage/MoveFromStorage");
    EXPECT_EQ(TextOf("InputDialog/WindowTitle"), "Move From Storage");
    AnswerAmount("2");
    // Of 4 bricks 3 went in, leaving 1; taking 2 back makes 3. One brick stays behind, so the
    // storage still lists one entry.
    EXPECT_EQ(Carried(), 3);
    EXPECT_EQ(ShownEntries("PlayerStorage/Items"), 1);
}

} // namespace
} // namespace Orvane::Testing
