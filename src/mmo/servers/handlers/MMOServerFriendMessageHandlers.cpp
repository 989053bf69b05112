/*
 * Keeps friend lists and friend requests as relations in the database, each going from a first
 * character to a second one with a state of either friend or request. Sending a request stores one
 * relation from the asker to the asked; accepting stores a friendship in both directions, and
 * declining deletes the asker's relation. Before accepting or declining, RefusalToAnswer makes
 * sure through HasFriendRequest that the request is really stored. Nothing is kept on the live
 * character, so the handlers use it only for its id. Handlers that write go through ServeStored,
 * and those that list or count go through ServeRead.
 */
#include "mmo/servers/handlers/MMOServerFriendMessageHandlers.h"

#include "mmo/database/store/DatabaseStore.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane::MMO {
namespace {

// The states are the store's own constants under shorter names, so that what is written here and
// what is searched for cannot drift apart.
constexpr uint8_t FRIEND = DatabaseStore::FRIEND_STATE_FRIEND;
constexpr uint8_t REQUEST = DatabaseStore::FRIEND_STATE_REQUEST;

/// A character cannot befriend itself, nor nobody.
bool IsOtherCharacter(const IPlayerCharacterData& character, const std::string& otherId) {
    // The empty id is tested as well because the other id comes straight from a client's request.
    return !otherId.empty() && otherId != character.Id();
}

/// Stores a relation of the state from the character to the other, answered with the text once it is stored.
Task<CodeAnswer> Relate(Ref<IPlayerCharacterData> character, std::string otherId, uint8_t state, UITextKeys done) {
    // Writes one direction only, from the character to the other. A caller that needs the relation
    // both ways must store the reverse itself, as accepting a request does. Whether the other id
    // belongs to an existing character is not checked here.
    if (!IsOtherCharacter(*character, otherId)) {
        co_return UITextKeys::UI_ERROR_NOT_ALLOWED;
    }
    const auto stored = co_await MMOServerRequestHandlers::WriteUntilAnswered(
        "create friend",
        CreateFriendReq{
            .Character1Id = character->Id(), .Character2Id = otherId, .State = state, .OpId = OperationId::Make()},
        &IDatabaseClient::CreateFriendAsync);
    // Anything but a finished write is reported as a server error, so the success text is never
    // sent for a relation that was not confirmed.
    if (!stored.IsDone()) {
        co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
    }
    co_return Done(done);
}

} // namespace

void MMOServerFriendMessageHandlers::Describe(TypeBuilder<MMOServerFriendMessageHandlers>& type) {
    // Makes the limit on listed characters a described field. The string is the field's name and
    // does not follow a renaming of the member.
    type.Field("listLimit", &MMOServerFriendMessageHandlers::listLimit);
}

// Gives three answers: true when the request is stored, false when it is not, and nothing when a
// page could not be read. Callers must keep the last two apart, since a failed read says nothing
// about the request.
Task<std::optional<bool>> MMOServerFriendMessageHandlers::HasFriendRequest(std::string requesterId,
                                                                           std::string requesteeId) const {
    // Pages are as large as the store's own limit, not listLimit, because the search must reach
    // requests that the player's list would cut off.
    const int32_t limit = DatabaseStore::MAX_PAGE;
    for (int32_t skip = 0;; skip += limit) {
        // ReadById2 searches by the second character of the relation, the one who was asked, so
        // the listed characters are the ones who asked.
        const auto page = co_await Database().ReadFriendsAsync(
            {.CharacterId = requesteeId, .ReadById2 = true, .State = REQUEST, .Skip = skip, .Limit = limit});
        if (!page.IsDone()) {
            co_return std::nullopt;
        }
        for (const SocialCharacterData& requester : page.Response.List) {
            if (requester.id == requesterId) {
                co_return true;
            }
        }
        // A page that is not full is the last one. With exactly two full pages of requests, a
        // third read comes back empty and ends the search. This holds only while the limit asked
        // for is no more than the store gives in one page; otherwise the first page would look
        // like the last.
        if (static_cast<int32_t>(page.Response.List.size()) < limit) {
            co_return false;
        }
    }
}

// Shared by accepting and declining, and to be called before either writes anything. NONE means
// that the requester has a stored request to this character.
Task<UITextKeys> MMOServerFriendMessageHandlers::RefusalToAnswer(Ref<IPlayerCharacterData> character,
                                                                 std::string requesterId) const {
    if (!IsOtherCharacter(*character, requesterId)) {
        co_return UITextKeys::UI_ERROR_NOT_ALLOWED;
    }
    // The requester's id is moved away here, so it must not be used after this line; the check
    // above has to come first.
    const std::optional<bool> isAsked = co_await HasFriendRequest(std::move(requesterId), character->Id());
    if (!isAsked) {
        co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
    }
    // Without a stored request the answer is refused. Otherwise a player could accept a request
    // nobody sent and so put itself on a stranger's friend list.
    co_return *isAsked ? UITextKeys::NONE : UITextKeys::UI_ERROR_NOT_ALLOWED;
}

Task<>
MMOServerFriendMessageHandlers::HandleRequestFindCharacters(RequestContext requestHandler,
                                                            RequestFindCharactersMessage request,
                                                            RequestResult<ResponseSocialCharacterListMessage> result) {
    return ServeRead(
        requestHandler, result,
        [this, request](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseSocialCharacterListMessage>> {
            // The number of results is bounded by listLimit, whatever name is searched for. The
            // finder's id goes along with the name.
            const auto found = co_await Database().FindCharactersAsync(
                {.FinderId = character->Id(), .CharacterName = request.characterName, .Limit = listLimit});
            if (!found.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            co_return ResponseSocialCharacterListMessage{.characters = found.Response.List};
        });
}

Task<> MMOServerFriendMessageHandlers::HandleRequestGetFriends(RequestContext requestHandler, EmptyMessage request,
                                                               RequestResult<ResponseGetFriendsMessage> result) {
    return ServeRead(requestHandler, result,
                     [this](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseGetFriendsMessage>> {
                         // Reads the relations that start at the character, which is why ReadById2
                         // is not set as it is for requests. No Skip is given either: the player
                         // gets one page of at most listLimit friends.
                         const auto friends = co_await Database().ReadFriendsAsync(
                             {.CharacterId = character->Id(), .State = FRIEND, .Limit = listLimit});
                         if (!friends.IsDone()) {
                             co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                         }
                         co_return ResponseGetFriendsMessage{.friends = friends.Response.List};
                     });
}

Task<> MMOServerFriendMessageHandlers::HandleRequestAddFriend(RequestContext requestHandler,
                                                              RequestAddFriendMessage request,
                                                              RequestResult<ResponseAddFriendMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) {
        // Needs no request and no consent, and stores only the character's own side: if A adds B,
        // B appears on A's list while B's own list stays as it was.
        return Relate(character, request.friendId, FRIEND, UITextKeys::UI_FRIEND_ADDED);
    });
}

Task<> MMOServerFriendMessageHandlers::HandleRequestRemoveFriend(RequestContext requestHandler,
                                                                 RequestRemoveFriendMessage request,
                                                                 RequestResult<ResponseRemoveFriendMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        if (!IsOtherCharacter(*character, request.friendId)) {
            co_return UITextKeys::UI_ERROR_NOT_ALLOWED;
        }
        // The id is copied because the character may leave during the first wait, and the second
        // delete still needs it.
        const std::string id = character->Id();
        const auto mine = co_await WriteUntilAnswered(
            "delete friend",
            DeleteFriendReq{.Character1Id = id, .Character2Id = request.friendId, .OpId = OperationId::Make()},
            &IDatabaseClient::DeleteFriendAsync);
        // The reverse relation goes in a write of its own, and is tried even if the first one
        // failed, so that as much as possible is removed.
        const auto theirs = co_await WriteUntilAnswered(
            "delete friend",
            DeleteFriendReq{.Character1Id = request.friendId, .Character2Id = id, .OpId = OperationId::Make()},
            &IDatabaseClient::DeleteFriendAsync);
        // The two writes are separate, so one may have been done when this error is sent. Asking
        // again repeats both deletes.
        if (!mine.IsDone() || !theirs.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        co_return Done(UITextKeys::UI_FRIEND_REMOVED);
    });
}

Task<>
MMOServerFriendMessageHandlers::HandleRequestSendFriendRequest(RequestContext requestHandler,
                                                               RequestSendFriendRequestMessage request,
                                                               RequestResult<ResponseSendFriendRequestMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) {
        // If A asks B, the relation goes from A to B in the request state. B finds it by reading
        // on the second id, and answering it must use the same order of ids.
        return Relate(character, request.requesteeId, REQUEST, UITextKeys::UI_FRIEND_REQUESTED);
    });
}

Task<> MMOServerFriendMessageHandlers::HandleRequestAcceptFriendRequest(
    RequestContext requestHandler, RequestAcceptFriendRequestMessage request,
    RequestResult<ResponseAcceptFriendRequestMessage> result) {
    return ServeStored(
        requestHandler, result, [this, request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
            // Copied before the first wait, as both writes below use it after the character may
            // have gone.
            const std::string id = character->Id();
            // This must come before the writes, which would otherwise create a friendship without
            // looking for a request.
            if (const UITextKeys refusal = co_await RefusalToAnswer(character, request.requesterId);
                refusal != UITextKeys::NONE) {
                co_return refusal;
            }
            // The requester's relation turns from a request into a friendship.
            const auto mine = co_await WriteUntilAnswered("create friend",
                                                          CreateFriendReq{.Character1Id = id,
                                                                          .Character2Id = request.requesterId,
                                                                          .State = FRIEND,
                                                                          .OpId = OperationId::Make()},
                                                          &IDatabaseClient::CreateFriendAsync);
            // This names the same pair in the same order as the request did, the asker first,
            // while the write before it adds the character's own side. Both are needed for each to
            // see the other on its list.
            const auto theirs = co_await WriteUntilAnswered("create friend",
                                                            CreateFriendReq{.Character1Id = request.requesterId,
                                                                            .Character2Id = id,
                                                                            .State = FRIEND,
                                                                            .OpId = OperationId::Make()},
                                                            &IDatabaseClient::CreateFriendAsync);
            // Success is reported only when both directions are stored. If just one was, the
            // player gets an error although that half of the friendship remains.
            if (!mine.IsDone() || !theirs.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            co_return Done(UITextKeys::UI_FRIEND_REQUEST_ACCEPTED);
        });
}

Task<> MMOServerFriendMessageHandlers::HandleRequestDeclineFriendRequest(
    RequestContext requestHandler, RequestDeclineFriendRequestMessage request,
    RequestResult<ResponseDeclineFriendRequestMessage> result) {
    return ServeStored(
        requestHandler, result, [this, request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
            const std::string id = character->Id();
            // The delete below names only the two ids and no state, so this check is what ties it
            // to a pending request.
            if (const UITextKeys refusal = co_await RefusalToAnswer(character, request.requesterId);
                refusal != UITextKeys::NONE) {
                co_return refusal;
            }
            // Only the asker's relation is deleted, since a request is stored in that direction
            // alone. If the character has a relation of its own towards the asker, it stays.
            const auto declined = co_await WriteUntilAnswered(
                "delete friend",
                DeleteFriendReq{.Character1Id = request.requesterId, .Character2Id = id, .OpId = OperationId::Make()},
                &IDatabaseClient::DeleteFriendAsync);
            if (!declined.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            co_return Done(UITextKeys::UI_FRIEND_REQUEST_DECLINED);
        });
}

Task<>
MMOServerFriendMessageHandlers::HandleRequestGetFriendRequests(RequestContext requestHandler, EmptyMessage request,
                                                               RequestResult<ResponseGetFriendRequestsMessage> result) {
    return ServeRead(requestHandler, result,
                     [this](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseGetFriendRequestsMessage>> {
                         // The same search as HasFriendRequest makes, but for one page of at most
                         // listLimit. A request beyond that page is not shown, yet can still be
                         // accepted or declined by the requester's id.
                         const auto requests = co_await Database().ReadFriendsAsync(
                             {.CharacterId = character->Id(), .ReadById2 = true, .State = REQUEST, .Limit = listLimit});
                         if (!requests.IsDone()) {
                             co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
                         }
                         co_return ResponseGetFriendRequestsMessage{.friendRequests = requests.Response.List};
                     });
}

Task<> MMOServerFriendMessageHandlers::HandleRequestFriendRequestNotification(
    RequestContext requestHandler, EmptyMessage request,
    RequestResult<ResponseFriendRequestNotificationMessage> result) {
    return ServeRead(
        requestHandler, result,
        [](Ref<IPlayerCharacterData> character) -> Task<Answer<ResponseFriendRequestNotificationMessage>> {
            // The number comes from a query of its own and not from the length of the request
            // list, which stops at listLimit.
            const auto count = co_await Database().GetFriendRequestNotificationAsync({.CharacterId = character->Id()});
            if (!count.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            co_return ResponseFriendRequestNotificationMessage{.notificationCount = count.Response.NotificationCount};
        });
}

} // namespace Orvane::MMO
