#pragma once

#include "network/requests/RequestRows.h"
#include "network/requests/StorageMessages.h"

namespace Orvane {

/// Sends the storage requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientStorageHandlers {
public:
    virtual ~IClientStorageHandlers() = default;

    ORVANE_STORAGE_REQUESTS(ORVANE_DECLARE_SENDER)
};

} // namespace Orvane
