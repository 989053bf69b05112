#pragma once

#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerFriendMessageHandlers.h"

namespace Orvane::MMO {

/// Friends and friend requests, kept by the database service. A friendship is two relations, one each way, so that
/// either friend finds the other; a request is one, from the requester to the requestee.
class MMOServerFriendMessageHandlers : public MMOServerRequestHandlers, public IServerFriendMessageHandlers {
public:
    /// How many characters one search, or one list, gives at most.
    int32_t listLimit = 50;

    static void Describe(TypeBuilder<MMOServerFriendMessageHandlers>& type);

    ORVANE_FRIEND_REQUESTS(ORVANE_OVERRIDE_HANDLER)

private:
    /// Whether `requesterId` has asked `requesteeId` and the request still waits.
    Task<std::optional<bool>> HasFriendRequest(std::string requesterId, std::string requesteeId) const;
    /// Why the character may not accept or decline a friend request from `requesterId`: NONE when that request waits
    /// for its answer.
    Task<UITextKeys> RefusalToAnswer(Ref<IPlayerCharacterData> character, std::string requesterId) const;
};

} // namespace Orvane::MMO
