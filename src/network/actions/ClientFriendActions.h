#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/requests/FriendMessages.h"

/// Hands the answers to friend requests to every screen that listens.
namespace Orvane::ClientFriendActions {

ORVANE_FRIEND_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

} // namespace Orvane::ClientFriendActions
