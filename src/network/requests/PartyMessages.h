/*
 * Carries what is sent to create, change, join and leave a party, and to fetch a whole one. Most
 * names are aliases of shared records, so the request's id gives them their meaning.
 */
#pragma once

#include "network/requests/CommonMessages.h"
#include "network/social/PartyData.h"

namespace Orvane {

/// What a party shares.
struct PartySettingRequest : Engine::WireRecord<PartySettingRequest> {
    // Both flags are sent each time, also when an existing party is changed, so a sender must fill
    // in the one that stays the same too.
    bool shareExp = false;
    bool shareItem = false;

    void Transfer(auto& wire) { wire.Values(shareExp, shareItem); }
};

/// Names the invitation that is accepted or declined.
struct PartyInvitationDecision : Engine::WireRecord<PartyInvitationDecision> {
    int32_t partyId = 0;
    std::string inviterId;

    void Transfer(auto& wire) { wire.Values(partyId, inviterId); }
};

/// A whole party, or the word that there is none.
struct ResponseGetPartyMessage : Engine::WireRecord<ResponseGetPartyMessage> {
    PartyDataPtr party;

    // No code is sent here. A null `party` is written as a single false flag, and reading that
    // flag sets the pointer to null, so a reused record does not keep its earlier party.
    void Transfer(auto& wire) { TransferOptional(wire, party); }
};

using RequestCreatePartyMessage = PartySettingRequest;
using RequestChangePartySettingMessage = PartySettingRequest;
using RequestChangePartyLeaderMessage = MemberRequest;
using RequestKickMemberFromPartyMessage = MemberRequest;
using RequestSendPartyInvitationMessage = InviteeRequest;
using RequestAcceptPartyInvitationMessage = PartyInvitationDecision;
using RequestDeclinePartyInvitationMessage = PartyInvitationDecision;

using ResponseCreatePartyMessage = CodeResponse;
using ResponseChangePartyLeaderMessage = CodeResponse;
using ResponseChangePartySettingMessage = CodeResponse;
using ResponseSendPartyInvitationMessage = CodeResponse;
using ResponseAcceptPartyInvitationMessage = CodeResponse;
using ResponseDeclinePartyInvitationMessage = CodeResponse;
using ResponseKickMemberFromPartyMessage = CodeResponse;
using ResponseLeavePartyMessage = CodeResponse;

} // namespace Orvane
