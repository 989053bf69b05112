#pragma once

#include "network/requests/FriendMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Sends the friend requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientFriendHandlers {
public:
    virtual ~IClientFriendHandlers() = default;

    ORVANE_FRIEND_REQUESTS(ORVANE_DECLARE_SENDER)
};

} // namespace Orvane
