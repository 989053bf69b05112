#pragma once

#include "network/client/ClientSender.h"
#include "network/handlers/IClientFriendHandlers.h"

namespace Orvane {

/// Puts the friend requests on the network as they are.
class DefaultClientFriendHandlers : public ClientSender, public IClientFriendHandlers {
public:
    ORVANE_FRIEND_REQUESTS(ORVANE_DEFINE_SENDER)
};

} // namespace Orvane
