#pragma once

#include "core/Vocabulary.h"
#include "network/social/SocialCharacterData.h"

namespace Orvane {

/// What a player can do to another from a member row or from the list's selected member.
enum class SocialAction {
    AddFriend,
    RemoveFriend,
    SendFriendRequest,
    AcceptFriendRequest,
    DeclineFriendRequest,
    AcceptGuildRequest,
    DeclineGuildRequest,
    SendPartyInvitation,
    SendGuildInvitation,
    KickFromParty,
    KickFromGuild,
};

namespace SocialActions {

/// The event of a row or a list that reports the action's success to its layout.
template <class Owner>
Event<>& EventOf(Owner& owner, SocialAction action) {
    switch (action) {
    case SocialAction::AddFriend:
        return owner.onFriendAdded;
    case SocialAction::RemoveFriend:
        return owner.onFriendRemoved;
    case SocialAction::SendFriendRequest:
        return owner.onFriendRequested;
    case SocialAction::AcceptFriendRequest:
        return owner.onFriendRequestAccepted;
    case SocialAction::DeclineFriendRequest:
        return owner.onFriendRequestDeclined;
    case SocialAction::AcceptGuildRequest:
        return owner.onGuildRequestAccepted;
    case SocialAction::DeclineGuildRequest:
        return owner.onGuildRequestDeclined;
    case SocialAction::SendPartyInvitation:
        return owner.onPartyInvitationSent;
    case SocialAction::SendGuildInvitation:
        return owner.onGuildInvitationSent;
    case SocialAction::KickFromParty:
        return owner.onPartyMemberKicked;
    case SocialAction::KickFromGuild:
        return owner.onGuildMemberKicked;
    }
    return owner.onFriendAdded;
}

template <class Owner>
void DescribeEvents(TypeBuilder<Owner>& type) {
    type.Field("onFriendAdded", &Owner::onFriendAdded);
    type.Field("onFriendRemoved", &Owner::onFriendRemoved);
    type.Field("onFriendRequested", &Owner::onFriendRequested);
    type.Field("onFriendRequestAccepted", &Owner::onFriendRequestAccepted);
    type.Field("onFriendRequestDeclined", &Owner::onFriendRequestDeclined);
    type.Field("onGuildRequestAccepted", &Owner::onGuildRequestAccepted);
    type.Field("onGuildRequestDeclined", &Owner::onGuildRequestDeclined);
    type.Field("onPartyInvitationSent", &Owner::onPartyInvitationSent);
    type.Field("onGuildInvitationSent", &Owner::onGuildInvitationSent);
    type.Field("onPartyMemberKicked", &Owner::onPartyMemberKicked);
    type.Field("onGuildMemberKicked", &Owner::onGuildMemberKicked);
}

/// Asks first where the action calls for it, then sends the request about the character as it is now. On success
/// `onSuccess` runs, unless the request failed or the owner has gone.
void Perform(SocialAction action, const SocialCharacterData& character, Ref<Component> owner,
             std::function<void(Component&)> onSuccess);

/// The same, raising the owner's event of the action.
template <class Owner>
void Perform(SocialAction action, const SocialCharacterData& character, Owner& owner) {
    Perform(action, character, &owner,
            [action](Component& component) { EventOf(static_cast<Owner&>(component), action).Raise(); });
}

} // namespace SocialActions

} // namespace Orvane
