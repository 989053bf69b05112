/*
 * Declares a storage keeper whose items and busy marks are keyed by storage, while open storages
 * are keyed by connection. Opening, closing and converting are tasks that go on a frame later; the
 * other methods answer at once. ClearStorage empties all three collections together.
 */
#pragma once

#include "host/ServerComponent.h"
#include "network/handlers/IServerStorageHandlers.h"

namespace Orvane {

/// Keeps a host's storages in memory, and knows who has which open.
class LanRpgServerStorageHandlers : public ServerComponent, public IServerStorageHandlers {
public:
    StorageItemsMap& GetAllStorageItems() override;
    Task<> OpenStorage(ConnectionId connectionId, Ref<IPlayerCharacterData> playerCharacter,
                       StorageId storageId) override;
    Task<> CloseStorage(ConnectionId connectionId) override;
    std::optional<StorageId> TryGetOpenedStorageId(ConnectionId connectionId) const override;
    // The result holds the products that found no room; the caller has to place them, or they are
    // lost.
    Task<std::vector<CharacterItemPtr>>
    ConvertStorageItems(StorageId storageId, std::vector<StorageConvertItemsEntry> convertItems) override;
    // Not const, because asking for an unknown storage adds an empty entry for it.
    std::vector<CharacterItemPtr> GetStorageItems(const StorageId& storageId) override;
    void SetStorageItems(const StorageId& storageId, std::vector<CharacterItemPtr> items) override;
    bool IsStorageEntityOpen(const StorageEntity* storageEntity) const override;
    std::vector<CharacterItemPtr> GetStorageEntityItems(const StorageEntity* storageEntity) override;
    // objectId is an output beside the returned limits; OpenStorage passes it on to the client.
    Storage GetStorage(const StorageId& storageId, uint32_t& objectId) const override;
    bool CanAccessStorage(const IPlayerCharacterData& playerCharacter, const StorageId& storageId) const override;
    void ClearStorage() override;
    void NotifyStorageItemsUpdated(StorageType storageType, const std::string& storageOwnerId) override;
    void SetStorageBusy(const StorageId& storageId, bool isBusy) override;
    bool IsStorageBusy(const StorageId& storageId) const override;

private:
    std::vector<ConnectionId> UsersOf(const StorageId& storageId) const;

    StorageItemsMap _storageItems;
    OrderedMap<ConnectionId, StorageId> _usingStorageIds;
    // Kept for callers to ask about through IsStorageBusy; opening and converting do not consult
    // it.
    std::unordered_set<StorageId> _busyStorages;
};

} // namespace Orvane
