/*
 * Serves the party requests of players by running a rule on the sender's character. Requests that
 * change a party go through ServeStored: a host check comes first, then a database write awaited
 * with WriteUntilAnswered, and then the registry behind Parties() and the notices to players. A
 * failed check or a refused write returns before the party is changed, so the registry does not
 * run ahead of the database. Sending or declining an invitation writes nothing to the database and
 * goes through Serve. The character may go during a write, so each rule copies what it needs
 * beforehand or tests the Ref afterwards.
 */
#include "mmo/servers/handlers/MMOServerPartyMessageHandlers.h"

#include "host/requests/LanRpgServerPartyMessageHandlers.h"
#include "host/social/ServerPartyHandlersExtensions.h"
#include "host/social/SocialMessageExtensions.h"
#include "mmo/servers/handlers/ClusterNotices.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "network/handlers/ServerUserHandlersExtensions.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane::MMO {

using namespace ClusterNotices;
namespace Updates = SocialMessageExtensions;

// The handler is no coroutine itself: it returns ServeStored's task, and its own parameters end
// with that return. The rule therefore captures the request and the connection by value, as a
// captured reference would dangle once the task waits. ServeStored keeps the closure, and with it
// the captures, until the rule has ended.
Task<> MMOServerPartyMessageHandlers::HandleRequestCreateParty(RequestContext requestHandler,
                                                               RequestCreatePartyMessage request,
                                                               RequestResult<ResponseCreatePartyMessage> result) {
    const ConnectionId connectionId = requestHandler.connectionId;
    return ServeStored(
        requestHandler, result, [request, connectionId](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
            const auto check = CanCreateParty(*character);
            if (!check.isSuccess) {
                co_return check.gameMessage;
            }
            // The operation id is made once, with the request, so a write that is sent again after
            // an unknown outcome carries the same id. An answer that is not done is therefore a
            // refusal and not a timeout.
            const auto created = co_await WriteUntilAnswered("create party",
                                                             CreatePartyReq{.ShareExp = request.shareExp,
                                                                            .ShareItem = request.shareItem,
                                                                            .LeaderCharacterId = character->Id(),
                                                                            .OpId = OperationId::Make()},
                                                             &IDatabaseClient::CreatePartyAsync);
            // The party's id comes from the database's answer, so an answer that is done but holds
            // no party is an error too: there would be nothing to register.
            if (!created.IsDone() || !created.Response.PartyData) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            const PartyDataPtr party = created.Response.PartyData;
            Parties().SetParty(party->id, party);
            // The write was a wait, and the character may have gone meanwhile. The Ref is then
            // null, so it is tested before the party id is set on it.
            if (!character) {
                co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
            }
            character->SetPartyId(party->id);
            // The founder is sent the whole party, since its client knows nothing of it yet, not
            // even the id that the database gave.
            SendSetFullPartyData(Notices(), connectionId, *party);
            co_return Done();
        });
}

// The check finds the sender's party and rules on the member named in the request. After the write
// the rule works only on the party that the check returned and on the captured request, so it ends
// the same way if the sender has gone by then.
Task<>
MMOServerPartyMessageHandlers::HandleRequestChangePartyLeader(RequestContext requestHandler,
                                                              RequestChangePartyLeaderMessage request,
                                                              RequestResult<ResponseChangePartyLeaderMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        const auto check = CanChangePartyLeader(Parties(), *character, request.memberId);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        const auto stored = co_await WriteUntilAnswered("update party leader",
                                                        UpdatePartyLeaderReq{.PartyId = check.partyId,
                                                                             .LeaderCharacterId = request.memberId,
                                                                             .OpId = OperationId::Make()},
                                                        &IDatabaseClient::UpdatePartyLeaderAsync);
        if (!stored.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        // The new leader is set before the notice goes out, because the notice is given only the
        // party and no member id. Sent earlier, it would tell the members of the old leader.
        check.party->SetLeader(request.memberId);
        Parties().SetParty(check.partyId, check.party);
        SendSetPartyLeaderToMembers(Notices(), *check.party);
        ShareParty(Updates::MakeChangePartyLeader(check.partyId, request.memberId));
        co_return Done();
    });
}

// Both sharing settings are written together, so a request that changes one must carry the present
// value of the other. With shareExp on and shareItem off, a request that means to turn on
// shareItem has to send true for both, or it turns shareExp off.
Task<> MMOServerPartyMessageHandlers::HandleRequestChangePartySetting(
    RequestContext requestHandler, RequestChangePartySettingMessage request,
    RequestResult<ResponseChangePartySettingMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        const auto check = CanChangePartySetting(Parties(), *character);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        const auto stored = co_await WriteUntilAnswered("update party",
                                                        UpdatePartyReq{.PartyId = check.partyId,
                                                                       .ShareExp = request.shareExp,
                                                                       .ShareItem = request.shareItem,
                                                                       .OpId = OperationId::Make()},
                                                        &IDatabaseClient::UpdatePartyAsync);
        if (!stored.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        // As with the leader, the notice to the members takes the settings from the party, so they
        // are laid on it first. The shared update takes them from the request, and both tell the
        // same values.
        check.party->Setting(request.shareExp, request.shareItem);
        Parties().SetParty(check.partyId, check.party);
        SendSetPartySettingToMembers(Notices(), *check.party);
        ShareParty(Updates::MakePartySetting(check.partyId, request.shareExp, request.shareItem));
        co_return Done();
    });
}

// The rule makes no database write and does not wait, so it takes a plain reference to the
// character where the stored requests take a Ref.
Task<> MMOServerPartyMessageHandlers::HandleRequestSendPartyInvitation(
    RequestContext requestHandler, RequestSendPartyInvitationMessage request,
    RequestResult<ResponseSendPartyInvitationMessage> result) {
    return Serve(requestHandler, result, [request](IPlayerCharacterData& character) {
        return SendPartyInvitation(character, request.inviteeId);
    });
}

// Joins the character to the party it was invited to. From the check on, the party id comes from
// the check's result. The invitation is gone even if the write is then refused, so the player
// needs a new one to try again.
Task<> MMOServerPartyMessageHandlers::HandleRequestAcceptPartyInvitation(
    RequestContext requestHandler, RequestAcceptPartyInvitationMessage request,
    RequestResult<ResponseAcceptPartyInvitationMessage> result) {
    const ConnectionId connectionId = requestHandler.connectionId;
    return ServeStored(
        requestHandler, result, [request, connectionId](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
            const auto check = CanAcceptPartyInvitation(Parties(), request.partyId, *character);
            if (!check.isSuccess) {
                co_return check.gameMessage;
            }
            // The invitation is used up at once, so that accepting it twice joins once.
            Parties().RemovePartyInvitation(check.partyId, character->Id());
            // The member's record is taken before the write, while the character is surely there.
            // The same record is then stored, added to the party and sent to the members, so that
            // all of them agree even if the character has gone by the end of the wait.
            const SocialCharacterData member = MemberRecordOf(*character);
            const auto stored = co_await WriteUntilAnswered("update character party",
                                                            UpdateCharacterPartyReq{.PartyId = check.partyId,
                                                                                    .SocialCharacterData = member,
                                                                                    .OpId = OperationId::Make()},
                                                            &IDatabaseClient::UpdateCharacterPartyAsync);
            if (!stored.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            check.party->AddMember(member);
            Parties().SetParty(check.partyId, check.party);
            // A character that went during the write is still a member in the database, so the
            // party keeps it and the others are told. Only the steps that touch the live character
            // or its connection are passed by.
            if (character) {
                character->SetPartyId(check.partyId);
                // This comes after AddMember, so that the party which the new member receives
                // already holds the member itself.
                SendSetFullPartyData(Notices(), connectionId, *check.party);
            }
            SendAddPartyMemberToMembers(Notices(), *check.party, member);
            SharePartyMember(Updates::MakeAddSocialMember(check.partyId, member));
            SendGameMessageByCharacterId(Notices(), request.inviterId, UITextKeys::UI_PARTY_INVITATION_ACCEPTED);
            co_return Done(UITextKeys::UI_PARTY_INVITATION_ACCEPTED);
        });
}

Task<> MMOServerPartyMessageHandlers::HandleRequestDeclinePartyInvitation(
    RequestContext requestHandler, RequestDeclinePartyInvitationMessage request,
    RequestResult<ResponseDeclinePartyInvitationMessage> result) {
    return Serve(requestHandler, result,
                 [request](IPlayerCharacterData& character) { return DeclinePartyInvitation(character, request); });
}

// The sender only passes the check; the write and all that follows concern the member named in the
// request. The sender is not used after the wait, so its Ref needs no test there.
Task<> MMOServerPartyMessageHandlers::HandleRequestKickMemberFromParty(
    RequestContext requestHandler, RequestKickMemberFromPartyMessage request,
    RequestResult<ResponseKickMemberFromPartyMessage> result) {
    return ServeStored(requestHandler, result, [request](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        const auto check = CanKickMemberFromParty(Parties(), *character, request.memberId);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        const auto stored = co_await WriteUntilAnswered("clear character party",
                                                        ClearCharacterPartyReq{.CharacterId = request.memberId,
                                                                               .PartyId = check.partyId,
                                                                               .OpId = OperationId::Make()},
                                                        &IDatabaseClient::ClearCharacterPartyAsync);
        if (!stored.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        RemoveFromParty(check.party, request.memberId);
        SharePartyMember(Updates::MakeRemoveSocialMember(check.partyId, request.memberId));
        co_return Done();
    });
}

// A member's leaving takes one character out of the party, and a leader's leaving ends it for all.
// With leader A and members B and C, B's leaving clears B alone, while A's leaving deletes the
// party and releases A, B and C.
Task<> MMOServerPartyMessageHandlers::HandleRequestLeaveParty(RequestContext requestHandler, EmptyMessage request,
                                                              RequestResult<ResponseLeavePartyMessage> result) {
    return ServeStored(requestHandler, result, [](Ref<IPlayerCharacterData> character) -> Task<CodeAnswer> {
        const auto check = CanLeaveParty(Parties(), *character);
        if (!check.isSuccess) {
            co_return check.gameMessage;
        }
        // The id is copied because it is needed after the write, when the character may have gone.
        const std::string id = character->Id();
        if (!check.party->IsLeader(id)) {
            const auto stored = co_await WriteUntilAnswered(
                "clear character party",
                ClearCharacterPartyReq{.CharacterId = id, .PartyId = check.partyId, .OpId = OperationId::Make()},
                &IDatabaseClient::ClearCharacterPartyAsync);
            if (!stored.IsDone()) {
                co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
            }
            RemoveFromParty(check.party, id);
            SharePartyMember(Updates::MakeRemoveSocialMember(check.partyId, id));
            co_return Done();
        }
        // The leader's leaving ends the party.
        const auto deleted = co_await WriteUntilAnswered(
            "delete party", DeletePartyReq{.PartyId = check.partyId, .OpId = OperationId::Make()},
            &IDatabaseClient::DeletePartyAsync);
        if (!deleted.IsDone()) {
            co_return UITextKeys::UI_ERROR_INTERNAL_SERVER_ERROR;
        }
        // The members are released while the party is still registered, and its entry is removed
        // last. A refused delete has returned above, so no member is released from a party that
        // the database still keeps.
        for (const std::string& memberId : check.party->GetMemberIds()) {
            ReleaseFromParty(*check.party, memberId);
        }
        Parties().RemoveParty(check.partyId);
        ShareParty(Updates::MakePartyTerminate(check.partyId));
        co_return Done();
    });
}

} // namespace Orvane::MMO
