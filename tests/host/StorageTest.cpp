/*
 * Moves stacks of pebbles between inventories and the storages of players, guilds and buildings,
 * and checks who may do so and where the items end up. Access rules are tested through client
 * requests, which the server may refuse, while storages are filled and read directly through the
 * server's storage handlers. Contents are compared as lists of amounts with 0 for an empty slot,
 * so position matters as well as number.
 */
#include "host/HostTest.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/buildings/StorageEntity.h"

namespace Orvane {
namespace {

using testing::ElementsAre;

class Storages : public HostTest {
protected:
    // Three slots in a player's storage are few enough to fill up and to show as a whole. Both
    // players start with ten pebbles, which is also a full stack.
    void SetUp() override {
        AddFiles(
            {{"entities/chest.json",
              R"({"components": {"NetIdentity": {}, "StorageEntity": {"maxHp": 10, "canUseByEveryone": true}}})"},
             {"items/chest.json", R"({"type": "BuildingItem", "id": "chest", "buildingEntity": "entities/chest"})"}});
        StartGame(R"({"playerStorage": {"slotLimit": 3}})");
        bob = &AddGuest("Bob");
        Give(*player, "items/pebble", 10);
        Give(*bob->entity, "items/pebble", 10);
    }

    // The index of -1 picks no particular slot, and the server finds one: in an empty player
    // storage the pebble lands in the first.
    static RequestMoveItemToStorageMessage OnePebbleTo(const StorageId& storage) {
        return {.storageType = storage.storageType,
                .storageOwnerId = storage.storageOwnerId,
                .inventoryItemAmount = 1,
                .storageItemIndex = -1};
    }

    // Empty slots are kept as 0 and not skipped, so a list such as 3, 10, 0 also shows which slot
    // holds what.
    static std::vector<int32_t> Amounts(const std::vector<CharacterItemPtr>& items) {
        std::vector<int32_t> amounts;
        for (const CharacterItemPtr& item : items) {
            amounts.push_back(IsEmptySlot(item) ? 0 : item->amount);
        }
        return amounts;
    }

    static CharacterItemPtr Pebbles(int32_t amount) {
        return CharacterItem::Create(DataIdOf("items/pebble"), 1, amount);
    }
    // Calls made here don't pass the access checks of a client's request.
    IServerStorageHandlers& Registry() { return *manager->ServerStorageHandlers(); }
    // Also empties the queue, so calling it for nothing discards the lists sent so far.
    auto ListsSentToBob() { return bob->Take<std::vector<CharacterItemPtr>>(Id::NotifyStorageItemsUpdated); }

    const StorageId alices{StorageType::Player, "Alice"};
    const StorageId guilds{StorageType::Guild, "1"};
    Guest* bob = nullptr;
};

// Bob is refused Alice's storage even though he names it correctly, and a storage id left at its
// defaults is refused to anybody's own items too. The pebble that comes back joins its old stack,
// 9 and 1 making 10 again.
TEST_F(Storages, ItemsGoInAndOutOfOnesOwnStorageOnly) {
    EXPECT_EQ(Code(Id::OpenStorage, {.storageType = StorageType::Player}), NONE);
    EXPECT_EQ(GameInstance::OpenedStorageOwnerId, "Alice");
    EXPECT_EQ(Code(Id::MoveItemToStorage, OnePebbleTo(alices)), NONE);
    EXPECT_THAT(Amounts(manager->selectedCharacterStorageItems), ElementsAre(1, 0, 0));

    RequestMoveItemFromStorageMessage take{.storageType = StorageType::Player,
                                           .storageOwnerId = "Alice",
                                           .storageItemAmount = 1,
                                           .inventoryItemIndex = -1};
    EXPECT_EQ(Code(*bob, Id::MoveItemFromStorage, take), UI_ERROR_CANNOT_ACCESS_STORAGE);
    EXPECT_EQ(Code(Id::MoveItemToStorage, OnePebbleTo({})), UI_ERROR_CANNOT_ACCESS_STORAGE);
    EXPECT_EQ(Code(Id::MoveItemFromStorage, take), NONE);
    EXPECT_EQ(player->NonEquipItems()[0]->amount, 10);
    EXPECT_EQ(Code(Id::CloseStorage), NONE);
    EXPECT_EQ(GameInstance::OpenedStorageType, StorageType::None);
}

// Bob holds role 5, so giving that role the right to use storage is enough to let him in. Both
// have the guild's storage open when Alice adds a pebble, and Bob is sent the new list. It has one
// entry, as this storage isn't padded with empty slots.
TEST_F(Storages, AGuildsStorageNeedsTheRightAndTellsWhoeverHasItOpen) {
    FormGroups({bob});
    EXPECT_EQ(Code(*bob, Id::OpenStorage, {.storageType = StorageType::Guild}), UI_ERROR_CANNOT_ACCESS_STORAGE);
    EXPECT_EQ(Code(*bob, Id::MoveItemToStorage, OnePebbleTo(guilds)), UI_ERROR_CANNOT_ACCESS_STORAGE);
    Ask(Id::ChangeGuildRole, {.guildRole = 5, .guildRoleData = {.roleName = "Porter", .canUseStorage = true}});
    Ask(*bob, Id::OpenStorage, {.storageType = StorageType::Guild});
    Ask(Id::OpenStorage, {.storageType = StorageType::Guild});
    Ask(Id::MoveItemToStorage, OnePebbleTo(guilds));
    EXPECT_THAT(Amounts(ListsSentToBob().back()), ElementsAre(1));
    // The guild's items must not end up in the list of the player's own storage.
    EXPECT_THAT(manager->selectedCharacterStorageItems, testing::IsEmpty());

    // Opening another storage ends his watch on the guild's. The list sent for opening is
    // discarded first, so that anything found below could come only from Alice's second pebble.
    Ask(*bob, Id::OpenStorage, {.storageType = StorageType::Player});
    ListsSentToBob();
    Ask(Id::MoveItemToStorage, OnePebbleTo(guilds));
    EXPECT_THAT(ListsSentToBob(), testing::IsEmpty());
}

// Bob may use the chest while it is unlocked, since its file admits everyone. The lock shuts him
// out but not Alice, whose id is the creator's.
TEST_F(Storages, ALockedChestServesOnlyItsMakerAndWhoeverHasOpenedIt) {
    BuildingSaveData data;
    data.SetId("box");
    data.SetCurrentHp(10);
    data.SetCreatorId("Alice");
    data.SetEntityId(Assets::Load<StorageEntity>("entities/chest")->EntityId());
    BuildingEntity& chest = *manager->CreateBuildingEntity(data, true);
    const StorageId box{StorageType::Building, "box"};
    // An open request names a storage type but no building, so it can't open a chest.
    EXPECT_EQ(Code(*bob, Id::OpenStorage, {.storageType = StorageType::Building}), UI_ERROR_CANNOT_ACCESS_STORAGE);
    EXPECT_EQ(Code(*bob, Id::MoveItemToStorage, OnePebbleTo(box)), NONE);
    chest.SetIsLocked(true);
    EXPECT_EQ(Code(*bob, Id::MoveItemToStorage, OnePebbleTo(box)), UI_ERROR_CANNOT_ACCESS_STORAGE);
    EXPECT_EQ(Code(Id::MoveItemToStorage, OnePebbleTo(box)), NONE);
    // Opens the chest for Bob on the server's side, after which the lock no longer stops him.
    Registry().OpenStorage(bob->Id(), bob->entity, box);
    EXPECT_EQ(Code(*bob, Id::MoveItemToStorage, OnePebbleTo(box)), NONE);
    EXPECT_TRUE(Registry().IsStorageEntityOpen(Cast<StorageEntity>(&chest)));
    // Losing the connection must close what he had open, or the chest would count as open for
    // good.
    bob->client.Stop();
    Step(4);
    EXPECT_FALSE(Registry().IsStorageEntityOpen(Cast<StorageEntity>(&chest)));
}

// Each case moves the stack in slot 0. With 6 onto 7 the target fills up to 10 and 3 stay behind,
// and 3 onto 2 leaves slot 0 empty. A full target can take nothing, so 4 and 10 change places.
// Slot 0 itself and slot 3, one past the end, are refused and leave the storage as it was.
TEST_F(Storages, StacksMergeOrChangePlaces) {
    const struct {
        int32_t first;
        int32_t second;
        int32_t toIndex;
        std::vector<int32_t> after;
    } cases[] = {
        {6, 7, 1, {3, 10, 0}}, {3, 2, 1, {0, 5, 0}}, {4, 10, 1, {10, 4, 0}},
        {4, 5, 2, {0, 5, 4}},  {4, 5, 0, {4, 5, 0}}, {4, 5, 3, {4, 5, 0}},
    };
    for (const auto& [first, second, toIndex, after] : cases) {
        Registry().SetStorageItems(alices, {Pebbles(first), Pebbles(second), CharacterItem::Empty()});
        const UITextKeys code =
            Code(Id::SwapOrMergeStorageItem,
                 {.storageType = StorageType::Player, .storageOwnerId = "Alice", .toIndex = toIndex});
        EXPECT_EQ(code, toIndex == 0 || toIndex == 3 ? UI_ERROR_INVALID_ITEM_INDEX : NONE);
        EXPECT_EQ(Amounts(Registry().GetStorageItems(alices)), after);
    }
}

// Two conversions take 4 of the 20 pebbles, leaving 10 and 6 in two slots. The third slot holds
// one sword, and the other is returned. The last entry asks for 99 pebbles, more than there are,
// so it takes nothing.
TEST_F(Storages, AConversionReturnsWhatDoesNotFit) {
    Registry().SetStorageItems(alices, {Pebbles(10), Pebbles(10)});
    const StorageConvertItemsEntry forge{DataIdOf("items/pebble"), 2, DataIdOf("items/sword"), 1};
    const auto conversion =
        Registry().ConvertStorageItems(alices, {forge, forge, {forge.dataId, 99, forge.convertedDataId, 1}});
    Step(2);
    EXPECT_THAT(Amounts(conversion.Result()), ElementsAre(1));
    EXPECT_THAT(Amounts(Registry().GetStorageItems(alices)), ElementsAre(10, 6, 1));
}

} // namespace
} // namespace Orvane
