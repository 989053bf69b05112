#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/requests/StorageMessages.h"
#include "records/entries/CharacterItem.h"

/// Hands the answers to storage requests, and the server's storage notices, to every screen that listens.
namespace Orvane::ClientStorageActions {

ORVANE_STORAGE_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

inline Event<StorageType, const std::string&, uint32_t, int32_t, int32_t> onNotifyStorageOpened;
inline Event<> onNotifyStorageClosed;
inline Event<const std::vector<CharacterItemPtr>&> onNotifyStorageItemsUpdated;

/// Notes which storage is open and shows its window first.
void NotifyStorageOpened(StorageType storageType, const std::string& storageOwnerId, uint32_t objectId,
                         int32_t weightLimit, int32_t slotLimit);

/// Forgets the open storage and hides its window first.
void NotifyStorageClosed();

inline void NotifyStorageItemsUpdated(const std::vector<CharacterItemPtr>& storageItems) {
    onNotifyStorageItemsUpdated.Raise(storageItems);
}

} // namespace Orvane::ClientStorageActions
