#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientStorageHandlers.h"

namespace Orvane {

/// Puts the storage requests on the network as they are.
class DefaultClientStorageHandlers : public ClientSender, public IClientStorageHandlers {
public:
    ORVANE_STORAGE_REQUESTS(ORVANE_DEFINE_SENDER)
};

} // namespace Orvane
