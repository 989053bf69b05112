/*
 * Answers a LAN host's party requests: founding, leadership, settings, invitations, kicking and
 * leaving. Each handler wraps its work in a rule and gives it to Serve, which waits a frame, finds
 * the sender's character and sends back the rule's answer. A rule starts with a check, and a
 * failed check returns its message before anything has changed. After that the party is changed,
 * the registry is updated, and the players concerned are told. The free functions at the top hold
 * the steps that several handlers share or that other code can call through the header.
 */
#include "host/requests/LanRpgServerPartyMessageHandlers.h"

#include "host/social/ServerPartyHandlersExtensions.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "network/handlers/ServerUserHandlersExtensions.h"
#include "network/social/Invitations.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

// Works through the member's connection, so for a member who is offline it does nothing. The
// party's own member list stays as it is; the caller must remove the member or the whole party
// afterwards.
void ReleaseFromParty(const PartyData& party, const std::string& memberId) {
    if (const auto connectionId = ServerComponent::Users().TryGetConnectionId(memberId)) {
        ClearParty(*ServerComponent::Users().TryGetPlayerCharacter(*connectionId));
        ServerComponent::Notices().SendClearPartyData(*connectionId, party.id);
    }
}

// The member gets its own notice from ReleaseFromParty. It is then taken off the list before the
// others are told, so the party given to that last notice no longer contains it.
void RemoveFromParty(const PartyDataPtr& party, const std::string& memberId) {
    ReleaseFromParty(*party, memberId);
    party->RemoveMember(memberId);
    ServerComponent::Parties().SetParty(party->id, party);
    SendRemovePartyMemberToMembers(ServerComponent::Notices(), *party, memberId);
}

CodeAnswer SendPartyInvitation(IPlayerCharacterData& character, const std::string& inviteeId) {
    // The invitee must be online: the check below needs its character, and the notice needs its
    // connection.
    const std::optional<ConnectionId> invitee = ServerComponent::Users().TryGetConnectionId(inviteeId);
    if (!invitee) {
        return UITextKeys::UI_ERROR_CHARACTER_NOT_FOUND;
    }
    const auto check = CanSendPartyInvitation(ServerComponent::Parties(), character,
                                              *ServerComponent::Users().TryGetPlayerCharacter(*invitee));
    if (!check.isSuccess) {
        return check.gameMessage;
    }
    // The invitation is stored before the invitee hears of it, under the party's id and the
    // invitee's id. Accepting and declining later look it up by the same pair.
    ServerComponent::Parties().AppendPartyInvitation(check.partyId, inviteeId);
    // The accept and decline requests carry an inviter id and a party id, so the invitee has to
    // learn both here. The level and the share settings let it judge the offer.
    ServerComponent::Notices().SendNotifyPartyInvitation(*invitee, {.inviterId = character.Id(),
                                                                    .inviterName = character.CharacterName(),
                                                                    .inviterLevel = character.Level(),
                                                                    .partyId = check.partyId,
                                                                    .shareExp = check.party->shareExp,
                                                                    .shareItem = check.party->shareItem});
    return Done();
}

CodeAnswer DeclinePartyInvitation(IPlayerCharacterData& character,
                                  const RequestDeclinePartyInvitationMessage& request) {
    const auto check = CanDeclinePartyInvitation(ServerComponent::Parties(), request.partyId, character);
    if (!check.isSuccess) {
        return check.gameMessage;
    }
    ServerComponent::Parties().RemovePartyInvitation(check.partyId, character.Id());
    // The stored invitation is made from the party and the invitee alone, so the id of the inviter
    // to notify comes from the request.
    SendGameMessageByCharacterId(ServerComponent::Notices(), request.inviterId,
                                 UITextKeys::UI_PARTY_INVITATION_DECLINED);
    // Still a success: Done puts the text in a CodeResponse, whereas returning the bare key would
    // make the answer an error.
    return Done(UITextKeys::UI_PARTY_INVITATION_DECLINED);
}

Task<> LanRpgServerPartyMessageHandlers::HandleRequestCreateParty(RequestContext requestHandler,
                                                                  RequestCreatePartyMessage request,
                                                                  RequestResult<ResponseCreatePartyMessage> result) {
    // The rule captures by value because Serve runs it a frame later, when this function has
    // returned and its parameters are gone. The same holds for the other handlers here.
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanCreateParty(character);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // Id is raised before it is used: it starts at 0, so the first party gets 1 and the next
        // one 2. The founder goes in as the first member.
        const auto party = std::make_shared<PartyData>(++Id, request.shareExp, request.shareItem,
                                                       SocialCharacterData::Create(character));
        ServerComponent::Parties().SetParty(party->id, party);
        character.SetPartyId(party->id);
        // The founder is the sole member, so the full party goes to this one connection instead of
        // to a list of members.
        SendSetFullPartyData(ServerComponent::Notices(), requestHandler.connectionId, *party);
        return Done();
    });
}

Task<> LanRpgServerPartyMessageHandlers::HandleRequestChangePartyLeader(
    RequestContext requestHandler, RequestChangePartyLeaderMessage request,
    RequestResult<ResponseChangePartyLeaderMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanChangePartyLeader(ServerComponent::Parties(), character, request.memberId);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // The notice below is given the party and no separate leader id, so the new leader must be
        // set before it is sent.
        check.party->SetLeader(request.memberId);
        ServerComponent::Parties().SetParty(check.partyId, check.party);
        SendSetPartyLeaderToMembers(ServerComponent::Notices(), *check.party);
        return Done();
    });
}

Task<> LanRpgServerPartyMessageHandlers::HandleRequestChangePartySetting(
    RequestContext requestHandler, RequestChangePartySettingMessage request,
    RequestResult<ResponseChangePartySettingMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanChangePartySetting(ServerComponent::Parties(), character);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // Both settings are replaced together, so a request that means to change one must also
        // carry the present value of the other.
        check.party->Setting(request.shareExp, request.shareItem);
        ServerComponent::Parties().SetParty(check.partyId, check.party);
        SendSetPartySettingToMembers(ServerComponent::Notices(), *check.party);
        return Done();
    });
}

Task<> LanRpgServerPartyMessageHandlers::HandleRequestSendPartyInvitation(
    RequestContext requestHandler, RequestSendPartyInvitationMessage request,
    RequestResult<ResponseSendPartyInvitationMessage> result) {
    // No return type is needed here, since SendPartyInvitation already returns a CodeAnswer. Rules
    // that return both bare keys and Done() must name the type so that each converts to it.
    return Serve(requestHandler, result,
                 [=](IPlayerCharacterData& character) { return SendPartyInvitation(character, request.inviteeId); });
}

Task<> LanRpgServerPartyMessageHandlers::HandleRequestAcceptPartyInvitation(
    RequestContext requestHandler, RequestAcceptPartyInvitationMessage request,
    RequestResult<ResponseAcceptPartyInvitationMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanAcceptPartyInvitation(ServerComponent::Parties(), request.partyId, character);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        character.SetPartyId(check.partyId);
        // One record serves the party's list, the removal of the invitation and the notice to the
        // members, so they all agree on the newcomer.
        const SocialCharacterData member = MemberRecordOf(character);
        check.party->AddMember(member);
        ServerComponent::Parties().SetParty(check.partyId, check.party);
        // The invitation is used up here; left in the registry, it would outlast the joining.
        ServerComponent::Parties().RemovePartyInvitation(check.partyId, member.id);
        // Sent after AddMember, so the newcomer receives a party that already includes itself.
        SendSetFullPartyData(ServerComponent::Notices(), requestHandler.connectionId, *check.party);
        SendAddPartyMemberToMembers(ServerComponent::Notices(), *check.party, member);
        SendGameMessageByCharacterId(ServerComponent::Notices(), request.inviterId,
                                     UITextKeys::UI_PARTY_INVITATION_ACCEPTED);
        return Done(UITextKeys::UI_PARTY_INVITATION_ACCEPTED);
    });
}

Task<> LanRpgServerPartyMessageHandlers::HandleRequestDeclinePartyInvitation(
    RequestContext requestHandler, RequestDeclinePartyInvitationMessage request,
    RequestResult<ResponseDeclinePartyInvitationMessage> result) {
    return Serve(requestHandler, result,
                 [=](IPlayerCharacterData& character) { return DeclinePartyInvitation(character, request); });
}

Task<> LanRpgServerPartyMessageHandlers::HandleRequestKickMemberFromParty(
    RequestContext requestHandler, RequestKickMemberFromPartyMessage request,
    RequestResult<ResponseKickMemberFromPartyMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanKickMemberFromParty(ServerComponent::Parties(), character, request.memberId);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // Also works for a member who is offline: it leaves the list and the others are told,
        // while the notice to the member itself is skipped.
        RemoveFromParty(check.party, request.memberId);
        return Done();
    });
}

Task<> LanRpgServerPartyMessageHandlers::HandleRequestLeaveParty(RequestContext requestHandler, EmptyMessage request,
                                                                 RequestResult<ResponseLeavePartyMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) -> CodeAnswer {
        const auto check = CanLeaveParty(ServerComponent::Parties(), character);
        if (!check.isSuccess) {
            return check.gameMessage;
        }
        // A member who leaves goes alone, but a leader who leaves ends the party. With leader A
        // and members B and C, B's leaving keeps A and C together, while A's leaving releases all
        // three.
        if (!check.party->IsLeader(character.Id())) {
            RemoveFromParty(check.party, character.Id());
            return Done();
        }
        // RemoveFromParty would be wrong in this loop: it would change the member list during the
        // walk and tell the rest about each departure, although the whole party is ending.
        for (const std::string& memberId : check.party->GetMemberIds()) {
            ReleaseFromParty(*check.party, memberId);
        }
        ServerComponent::Parties().RemoveParty(check.partyId);
        return Done();
    });
}

} // namespace Orvane
