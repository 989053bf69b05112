#pragma once

#include "network/requests/RequestRows.h"
#include "network/requests/StorageMessages.h"

namespace Orvane {

/// Serves the storage requests. Each handler answers exactly once, now or on a later frame.
class IServerStorageMessageHandlers {
public:
    virtual ~IServerStorageMessageHandlers() = default;

    ORVANE_STORAGE_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
