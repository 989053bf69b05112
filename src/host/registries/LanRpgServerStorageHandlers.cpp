/*
 * Holds the contents of storages in a map and records which connection has which storage open.
 * Opening checks access, records the connection, pads the item list to the slot limit and sends
 * it; later changes reach the connections that still have the storage open through
 * NotifyStorageItemsUpdated. SetStorageItems only stores, so whoever changes a storage must notify
 * afterwards. Limits and general access rules come from ServerStorageHandlersExtensions.
 */
#include "host/registries/LanRpgServerStorageHandlers.h"

#include "gamedata/GameInstance.h"
#include "host/registries/StorageLimits.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "network/handlers/ServerStorageHandlersExtensions.h"
#include "records/IPlayerCharacterData.h"
#include "world/buildings/StorageEntity.h"

namespace Orvane {

// Hands out the live map, so edits made through the reference take effect at once and nobody is
// notified of them.
StorageItemsMap& LanRpgServerStorageHandlers::GetAllStorageItems() {
    return _storageItems;
}

Task<> LanRpgServerStorageHandlers::OpenStorage(ConnectionId connectionId, Ref<IPlayerCharacterData> playerCharacter,
                                                StorageId storageId) {
    co_await NextFrame();
    // The character is tested after the wait, because it may have gone during that frame.
    if (!playerCharacter || !CanAccessStorage(*playerCharacter, storageId)) {
        Notices().SendGameMessage(connectionId, UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE);
        co_return;
    }
    // A connection has one storage open at a time: opening a second replaces the first, and no
    // closing notice is sent for the first.
    _usingStorageIds.insert_or_assign(connectionId, storageId);
    uint32_t objectId = 0;
    const Storage storage = GetStorage(storageId, objectId);
    Notices().NotifyStorageOpened(connectionId, storageId.storageType, storageId.storageOwnerId, objectId,
                                  storage.weightLimit, storage.slotLimit);
    ItemList items = GetStorageItems(storageId);
    // A slot limit of 0 means unlimited, so such a list is not padded. The padded list is stored
    // as well as sent, which keeps slot positions the same on both sides.
    FillEmptySlots(items, storage.slotLimit > 0, storage.slotLimit);
    SetStorageItems(storageId, items.Elements());
    Notices().NotifyStorageItems(connectionId, items.Elements());
}

Task<> LanRpgServerStorageHandlers::CloseStorage(ConnectionId connectionId) {
    co_await NextFrame();
    // erase returns 0 when nothing was open, so a repeated close sends no second notice.
    if (_usingStorageIds.erase(connectionId) > 0) {
        Notices().NotifyStorageClosed(connectionId);
    }
}

std::optional<StorageId> LanRpgServerStorageHandlers::TryGetOpenedStorageId(ConnectionId connectionId) const {
    const StorageId* storageId = Find(_usingStorageIds, connectionId);
    return storageId ? std::optional(*storageId) : std::nullopt;
}

Task<std::vector<CharacterItemPtr>>
LanRpgServerStorageHandlers::ConvertStorageItems(StorageId storageId,
                                                 std::vector<StorageConvertItemsEntry> convertItems) {
    co_await NextFrame();
    const ItemListLimits limits = LimitsOf(*this, storageId);
    // Works on a copy that is written back at the end. Nothing is awaited in between, so no other
    // coroutine on this thread can change the storage and have its change overwritten.
    ItemList items = GetStorageItems(storageId);
    std::vector<CharacterItemPtr> leftovers;
    for (const StorageConvertItemsEntry& entry : convertItems) {
        // The order matters: the ingredients are taken first, and an entry whose ingredients
        // cannot be taken yields nothing. An entry with amount 10 and convertedAmount 0 passes the
        // first test, so its 10 items are used up with no product.
        if (!DecreaseItems(items, entry.dataId, entry.amount, limits.isLimitSlot) || entry.convertedAmount <= 0 ||
            !GameInstance::Items.contains(entry.convertedDataId)) {
            continue;
        }
        const CharacterItemPtr product = CharacterItem::Create(entry.convertedDataId, 1, entry.convertedAmount);
        // Weight is measured after the ingredients are gone, so the room they free counts for the
        // product. A product that still does not fit goes to the caller as a leftover and is not
        // stored.
        if (IncreasingItemsWillOverwhelming(items, product->dataId, product->amount, limits,
                                            GetTotalItemWeight(items))) {
            leftovers.push_back(product);
        } else {
            IncreaseItems(items, product);
        }
    }
    FillEmptySlots(items, limits.isLimitSlot, limits.slotLimit);
    SetStorageItems(storageId, items.Elements());
    // Must follow SetStorageItems, since the notice reads the stored list and not the local copy.
    NotifyStorageItemsUpdated(storageId.storageType, storageId.storageOwnerId);
    co_return leftovers;
}

std::vector<CharacterItemPtr> LanRpgServerStorageHandlers::GetStorageItems(const StorageId& storageId) {
    // Indexing creates an empty entry for a storage not seen before. The vector is returned by
    // value, so adding or dropping entries has no effect until SetStorageItems is called.
    return _storageItems[storageId];
}

void LanRpgServerStorageHandlers::SetStorageItems(const StorageId& storageId, std::vector<CharacterItemPtr> items) {
    _storageItems.insert_or_assign(storageId, std::move(items));
}

bool LanRpgServerStorageHandlers::IsStorageEntityOpen(const StorageEntity* storageEntity) const {
    // With no storage open anywhere, the entity is not even asked for its id.
    return storageEntity && !_usingStorageIds.empty() && !UsersOf(storageEntity->GetStorageId()).empty();
}

std::vector<CharacterItemPtr> LanRpgServerStorageHandlers::GetStorageEntityItems(const StorageEntity* storageEntity) {
    return storageEntity ? GetStorageItems(storageEntity->GetStorageId()) : std::vector<CharacterItemPtr>();
}

Storage LanRpgServerStorageHandlers::GetStorage(const StorageId& storageId, uint32_t& objectId) const {
    return ServerStorageHandlersExtensions::GetStorage(storageId, objectId);
}

bool LanRpgServerStorageHandlers::CanAccessStorage(const IPlayerCharacterData& playerCharacter,
                                                   const StorageId& storageId) const {
    // Guild storage also needs the guild's permission for this character; other types pass on the
    // general check alone.
    return ServerStorageHandlersExtensions::CanAccessStorage(playerCharacter, storageId) &&
           (storageId.storageType != StorageType::Guild ||
            Guilds().TryGetGuild(playerCharacter.GuildId())->CanUseStorage(playerCharacter.Id()));
}

void LanRpgServerStorageHandlers::ClearStorage() {
    // Whatever is under way concerns the storages that are gone.
    StopRoutines();
    _storageItems.clear();
    _usingStorageIds.clear();
    _busyStorages.clear();
}

void LanRpgServerStorageHandlers::NotifyStorageItemsUpdated(StorageType storageType,
                                                            const std::string& storageOwnerId) {
    const StorageId storageId{storageType, storageOwnerId};
    // ValueOr reads without creating an entry, unlike GetStorageItems.
    NotifyStorageItemsToClients(Notices(), UsersOf(storageId), ValueOr(_storageItems, storageId));
}

void LanRpgServerStorageHandlers::SetStorageBusy(const StorageId& storageId, bool isBusy) {
    if (isBusy) {
        // This is a mark, not a count: after two calls with true, a single call with false frees
        // the storage.
        _busyStorages.insert(storageId);
    } else {
        _busyStorages.erase(storageId);
    }
}

bool LanRpgServerStorageHandlers::IsStorageBusy(const StorageId& storageId) const {
    return _busyStorages.contains(storageId);
}

std::vector<ConnectionId> LanRpgServerStorageHandlers::UsersOf(const StorageId& storageId) const {
    std::vector<ConnectionId> users;
    // Scans every open storage, because the map is keyed by connection and several connections may
    // share a storage.
    for (const auto& [connectionId, opened] : _usingStorageIds) {
        if (opened == storageId) {
            users.push_back(connectionId);
        }
    }
    return users;
}

} // namespace Orvane
