#pragma once

#include "network/requests/RequestRows.h"
#include "records/entries/CharacterItem.h"
#include "records/shared/StorageId.h"

namespace Orvane {

class IPlayerCharacterData;
class StorageEntity;

using StorageItemsMap = OrderedMap<StorageId, std::vector<CharacterItemPtr>>;

/// Turns an amount of one item in a storage into an amount of another, as a camp fire does.
struct StorageConvertItemsEntry {
    int32_t dataId = 0;
    int32_t amount = 0;
    int32_t convertedDataId = 0;
    int32_t convertedAmount = 0;
};

/// The server's storages, and which connection has which of them open.
class IServerStorageHandlers {
public:
    virtual ~IServerStorageHandlers() = default;

    /// Every storage's items: the registry itself, for saving and loading.
    virtual StorageItemsMap& GetAllStorageItems() = 0;
    /// These two notify the connection.
    virtual Task<> OpenStorage(ConnectionId connectionId, Ref<IPlayerCharacterData> playerCharacter,
                               StorageId storageId) = 0;
    virtual Task<> CloseStorage(ConnectionId connectionId) = 0;
    virtual std::optional<StorageId> TryGetOpenedStorageId(ConnectionId connectionId) const = 0;
    /// Returns what did not fit.
    virtual Task<std::vector<CharacterItemPtr>>
    ConvertStorageItems(StorageId storageId, std::vector<StorageConvertItemsEntry> convertItems) = 0;
    virtual std::vector<CharacterItemPtr> GetStorageItems(const StorageId& storageId) = 0;
    virtual void SetStorageItems(const StorageId& storageId, std::vector<CharacterItemPtr> items) = 0;
    virtual bool IsStorageEntityOpen(const StorageEntity* storageEntity) const = 0;
    virtual std::vector<CharacterItemPtr> GetStorageEntityItems(const StorageEntity* storageEntity) = 0;
    /// The storage's limits. `objectId` becomes that of its building, or 0.
    virtual Storage GetStorage(const StorageId& storageId, uint32_t& objectId) const = 0;
    virtual bool CanAccessStorage(const IPlayerCharacterData& playerCharacter, const StorageId& storageId) const = 0;
    virtual void ClearStorage() = 0;
    /// Sends the items to every connection that has the storage open.
    virtual void NotifyStorageItemsUpdated(StorageType storageType, const std::string& storageOwnerId) = 0;
    virtual void SetStorageBusy(const StorageId& storageId, bool isBusy) = 0;
    virtual bool IsStorageBusy(const StorageId& storageId) const = 0;
};

} // namespace Orvane
