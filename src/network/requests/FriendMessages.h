/*
 * Defines what is sent to search for characters, to list and change friends, and to handle
 * requests for friendship. Requests carry a name or a character's id and no code. Responses that
 * bring a list transfer their code first, and the list follows only if the code is NONE. Requests
 * and responses that need nothing special are aliases of shared records, so several names here
 * stand for one type.
 */
#pragma once

#include "network/requests/CommonMessages.h"
#include "network/social/SocialCharacterData.h"

namespace Orvane {

/// Searches for characters by name.
struct RequestFindCharactersMessage : Engine::WireRecord<RequestFindCharactersMessage> {
    std::string characterName;

    void Transfer(auto& wire) { wire.Value(characterName); }
};

/// The characters that a search found.
struct ResponseSocialCharacterListMessage : Engine::WireRecord<ResponseSocialCharacterListMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::vector<SocialCharacterData> characters;

    void Transfer(auto& wire) {
        // The code has to go first: when reading, the value just read decides whether a list is
        // expected. After a refusal nothing more is read, and `characters` stays as it was, empty
        // in a new record.
        if (TransferCode(wire, message)) {
            wire.Value(characters);
        }
    }
};

/// The character's friends.
struct ResponseGetFriendsMessage : Engine::WireRecord<ResponseGetFriendsMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::vector<SocialCharacterData> friends;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Value(friends);
        }
    }
};

/// A request about one friend.
struct FriendIdRequest : Engine::WireRecord<FriendIdRequest> {
    // Adding and removing both send this one field; the request's id tells them apart.
    std::string friendId;

    void Transfer(auto& wire) { wire.Value(friendId); }
};

/// Asks a character to become a friend.
struct RequestSendFriendRequestMessage : Engine::WireRecord<RequestSendFriendRequestMessage> {
    // The character being asked. Accepting or declining names the opposite side, the one who
    // asked, through RequesterRequest.
    std::string requesteeId;

    void Transfer(auto& wire) { wire.Value(requesteeId); }
};

/// The characters who have asked to become friends.
struct ResponseGetFriendRequestsMessage : Engine::WireRecord<ResponseGetFriendRequestsMessage> {
    UITextKeys message = UITextKeys::NONE;
    std::vector<SocialCharacterData> friendRequests;

    void Transfer(auto& wire) {
        if (TransferCode(wire, message)) {
            wire.Value(friendRequests);
        }
    }
};

using RequestAddFriendMessage = FriendIdRequest;
using RequestRemoveFriendMessage = FriendIdRequest;

using RequestAcceptFriendRequestMessage = RequesterRequest;
using RequestDeclineFriendRequestMessage = RequesterRequest;

using ResponseFriendRequestNotificationMessage = NotificationCountResponse;

using ResponseAddFriendMessage = CodeResponse;
using ResponseRemoveFriendMessage = CodeResponse;
using ResponseSendFriendRequestMessage = CodeResponse;
using ResponseAcceptFriendRequestMessage = CodeResponse;
using ResponseDeclineFriendRequestMessage = CodeResponse;

} // namespace Orvane
