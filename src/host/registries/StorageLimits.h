#pragma once

#include "network/handlers/IServerStorageHandlers.h"
#include "records/rules/ItemStacks.h"

namespace Orvane {

/// A storage's limits in the form that the item rules take.
inline ItemListLimits LimitsOf(const IServerStorageHandlers& storages, const StorageId& storageId) {
    uint32_t objectId = 0;
    const Storage storage = storages.GetStorage(storageId, objectId);
    return {storage.weightLimit > 0, static_cast<float>(storage.weightLimit), storage.slotLimit > 0, storage.slotLimit};
}

} // namespace Orvane
