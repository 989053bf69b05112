#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerStorageMessageHandlers.h"

namespace Orvane {

/// Opens a host's storages and moves their items.
class LanRpgServerStorageMessageHandlers : public RequestServer, public IServerStorageMessageHandlers {
public:
    ORVANE_STORAGE_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
