#pragma once

#include "network/requests/FriendMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the friend requests. Each handler answers exactly once, now or on a later frame.
class IServerFriendMessageHandlers {
public:
    virtual ~IServerFriendMessageHandlers() = default;

    ORVANE_FRIEND_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
