/*
 * Carries out a social action on one character, such as adding a friend, inviting to a party or
 * removing a guild member. Perform looks up whether the action needs a question first, then sends
 * the matching request at once or after the player agrees. The answer goes to the client's event
 * hub, then to the failure dialog, and only if that reports nothing to the caller's success
 * function. That function is tied to an owner component and is skipped once the owner is gone.
 */
#include "ui/social/members/SocialActions.h"

#include "network/actions/ClientFriendActions.h"
#include "network/actions/ClientGuildActions.h"
#include "network/actions/ClientPartyActions.h"
#include "network/handlers/IClientFriendHandlers.h"
#include "network/handlers/IClientGuildHandlers.h"
#include "network/handlers/IClientPartyHandlers.h"
#include "ui/social/Requests.h"

namespace Orvane {
namespace {

using Success = std::function<void()>;

// Wraps an answer in the order shared by the requests here: the hub hears it whatever the code,
// then a failure is shown, and success runs only when there was none. Hook and success function
// are copied into the callback, because the answer may come after the caller has returned.
template <class Response>
ResponseCallback<Response> Reported(Requests::Hook<Response> hook, Success onSuccess) {
    return [hook, onSuccess](const ResponseContext& context, AckResponseCode code, const Response& response) {
        hook(context, code, response);
        if (!GameNetworkingReponseUtils::ShowUnhandledResponseMessageDialog(code, response.message))
            onSuccess();
    };
}

// This and the functions below pair one response type with its hub event. A new action needs one
// of its own, a case in Send and, if it should ask first, a case in ConfirmationOf.
ResponseCallback<ResponseAddFriendMessage> AddFriendCallback(const Success& onSuccess) {
    return Reported(&ClientFriendActions::ResponseAddFriend, onSuccess);
}

ResponseCallback<ResponseRemoveFriendMessage> RemoveFriendCallback(const Success& onSuccess) {
    return Reported(&ClientFriendActions::ResponseRemoveFriend, onSuccess);
}

ResponseCallback<ResponseSendFriendRequestMessage> SendFriendRequestCallback(const Success& onSuccess) {
    return Reported(&ClientFriendActions::ResponseSendFriendRequest, onSuccess);
}

ResponseCallback<ResponseAcceptFriendRequestMessage> AcceptFriendRequestCallback(const Success& onSuccess) {
    return Reported(&ClientFriendActions::ResponseAcceptFriendRequest, onSuccess);
}

ResponseCallback<ResponseDeclineFriendRequestMessage> DeclineFriendRequestCallback(const Success& onSuccess) {
    return Reported(&ClientFriendActions::ResponseDeclineFriendRequest, onSuccess);
}

ResponseCallback<ResponseAcceptGuildRequestMessage> AcceptGuildRequestCallback(const Success& onSuccess) {
    return Reported(&ClientGuildActions::ResponseAcceptGuildRequest, onSuccess);
}

ResponseCallback<ResponseDeclineGuildRequestMessage> DeclineGuildRequestCallback(const Success& onSuccess) {
    return Reported(&ClientGuildActions::ResponseDeclineGuildRequest, onSuccess);
}

ResponseCallback<ResponseSendPartyInvitationMessage> SendPartyInvitationCallback(const Success& onSuccess) {
    return Reported(&ClientPartyActions::ResponseSendPartyInvitation, onSuccess);
}

ResponseCallback<ResponseSendGuildInvitationMessage> SendGuildInvitationCallback(const Success& onSuccess) {
    return Reported(&ClientGuildActions::ResponseSendGuildInvitation, onSuccess);
}

ResponseCallback<ResponseKickMemberFromPartyMessage> KickMemberFromPartyCallback(const Success& onSuccess) {
    return Reported(&ClientPartyActions::ResponseKickMemberFromParty, onSuccess);
}

ResponseCallback<ResponseKickMemberFromGuildMessage> KickMemberFromGuildCallback(const Success& onSuccess) {
    return Reported(&ClientGuildActions::ResponseKickMemberFromGuild, onSuccess);
}

/// Sends the request of the action about one character.
void Send(SocialAction action, const std::string& id, const Success& onSuccess) {
    using Requests::Send;
    // The using-declaration above hides this function's name within the body, so the calls below
    // reach Requests::Send and do not recurse. An action without a case sends nothing.
    switch (action) {
    case SocialAction::AddFriend:
        Send(&IClientFriendHandlers::RequestAddFriend, {.friendId = id}, AddFriendCallback(onSuccess));
        break;
    case SocialAction::RemoveFriend:
        Send(&IClientFriendHandlers::RequestRemoveFriend, {.friendId = id}, RemoveFriendCallback(onSuccess));
        break;
    case SocialAction::SendFriendRequest:
        // The field tells which side the character is on. Here the character receives the request;
        // in the accept and decline cases below the character is the one who made it.
        Send(&IClientFriendHandlers::RequestSendFriendRequest, {.requesteeId = id},
             SendFriendRequestCallback(onSuccess));
        break;
    case SocialAction::AcceptFriendRequest:
        Send(&IClientFriendHandlers::RequestAcceptFriendRequest, {.requesterId = id},
             AcceptFriendRequestCallback(onSuccess));
        break;
    case SocialAction::DeclineFriendRequest:
        Send(&IClientFriendHandlers::RequestDeclineFriendRequest, {.requesterId = id},
             DeclineFriendRequestCallback(onSuccess));
        break;
    case SocialAction::AcceptGuildRequest:
        Send(&IClientGuildHandlers::RequestAcceptGuildRequest, {.requesterId = id},
             AcceptGuildRequestCallback(onSuccess));
        break;
    case SocialAction::DeclineGuildRequest:
        Send(&IClientGuildHandlers::RequestDeclineGuildRequest, {.requesterId = id},
             DeclineGuildRequestCallback(onSuccess));
        break;
    case SocialAction::SendPartyInvitation:
        Send(&IClientPartyHandlers::RequestSendPartyInvitation, {.inviteeId = id},
             SendPartyInvitationCallback(onSuccess));
        break;
    case SocialAction::SendGuildInvitation:
        Send(&IClientGuildHandlers::RequestSendGuildInvitation, {.inviteeId = id},
             SendGuildInvitationCallback(onSuccess));
        break;
    case SocialAction::KickFromParty:
        Send(&IClientPartyHandlers::RequestKickMemberFromParty, {.memberId = id},
             KickMemberFromPartyCallback(onSuccess));
        break;
    case SocialAction::KickFromGuild:
        Send(&IClientGuildHandlers::RequestKickMemberFromGuild, {.memberId = id},
             KickMemberFromGuildCallback(onSuccess));
        break;
    }
}

/// The question that a binding or destructive action asks first.
std::optional<std::pair<UITextKeys, UITextKeys>> ConfirmationOf(SocialAction action) {
    // The first key of a pair is the title, the second the description.
    switch (action) {
    case SocialAction::AddFriend:
        return std::pair(UITextKeys::UI_FRIEND_ADD, UITextKeys::UI_FRIEND_ADD_DESCRIPTION);
    case SocialAction::RemoveFriend:
        return std::pair(UITextKeys::UI_FRIEND_REMOVE, UITextKeys::UI_FRIEND_REMOVE_DESCRIPTION);
    case SocialAction::SendFriendRequest:
        return std::pair(UITextKeys::UI_FRIEND_REQUEST, UITextKeys::UI_FRIEND_REQUEST_DESCRIPTION);
    case SocialAction::KickFromParty:
        return std::pair(UITextKeys::UI_PARTY_KICK_MEMBER, UITextKeys::UI_PARTY_KICK_MEMBER_DESCRIPTION);
    case SocialAction::KickFromGuild:
        return std::pair(UITextKeys::UI_GUILD_KICK_MEMBER, UITextKeys::UI_GUILD_KICK_MEMBER_DESCRIPTION);
    // Actions not listed above go out without a question, among them accepting or declining a
    // request and sending an invitation.
    default:
        return std::nullopt;
    }
}

} // namespace

void SocialActions::Perform(SocialAction action, const SocialCharacterData& character, Ref<Component> owner,
                            std::function<void(Component&)> onSuccess) {
    // The owner may be destroyed while the question is open or the request is under way. The
    // request and its failure dialog do not depend on it; only onSuccess is left out then. A
    // caller must pass a callable onSuccess, since calling an empty std::function throws.
    Success succeeded = [owner, onSuccess = std::move(onSuccess)] {
        if (owner)
            onSuccess(*owner);
    };
    // KickFromParty has a question, so nothing is sent until the player confirms;
    // AcceptGuildRequest has none and is sent straight away.
    if (const auto question = ConfirmationOf(action)) {
        // The lambda keeps its own copy of the id, because the character is only a reference and
        // may no longer exist when the player answers.
        Requests::Confirm(question->first, question->second, character.characterName,
                          [action, id = character.id, succeeded] { Send(action, id, succeeded); });
    } else {
        Send(action, character.id, succeeded);
    }
}

} // namespace Orvane
