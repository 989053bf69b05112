/*
 * Decides whether a party may be founded, changed, joined or left, without changing it. Most
 * checks turn the character's party id into a record through FindParty, test their conditions in a
 * fixed order and return at the first that fails, so the order decides which message the player
 * sees. An approval carries the record that was tested. LeadsParty serves the checks reserved for
 * the leader, and accepting an invitation starts with the same test as declining one.
 */
#include "host/social/ServerPartyHandlersExtensions.h"

#include "records/IPlayerCharacterData.h"

namespace Orvane {
inline namespace ServerPartyHandlersExtensions {
namespace {

// Only the message is set; isSuccess stays false, partyId 0 and party null by the defaults of the
// result type.
ValidatePartyRequestResult PartyRefusal(UITextKeys code) {
    return {.gameMessage = code};
}

// Accepts null for a party that does not exist yet, which gives partyId 0; a party with id 7 gives
// partyId 7 and the record itself.
ValidatePartyRequestResult PartyApproval(const PartyDataPtr& party) {
    return {.isSuccess = true, .partyId = party ? party->id : 0, .party = party};
}

// Ids of 0 and below mean no party and never reach the registry. Callers have to test the result
// for null before they use it.
PartyDataPtr FindParty(const IServerPartyHandlers& handlers, int32_t partyId) {
    return partyId > 0 ? handlers.TryGetParty(partyId) : nullptr;
}

// A success guarantees a non-null party, which callers dereference without another test. A
// character whose id leads to no record gets the same refusal as one without a party.
ValidatePartyRequestResult LeadsParty(const IServerPartyHandlers& handlers,
                                      const IPlayerCharacterData& playerCharacter) {
    const PartyDataPtr party = FindParty(handlers, playerCharacter.PartyId());
    if (!party) {
        return PartyRefusal(UITextKeys::UI_ERROR_NOT_JOINED_PARTY);
    }
    if (!party->IsLeader(playerCharacter.Id())) {
        return PartyRefusal(UITextKeys::UI_ERROR_NOT_PARTY_LEADER);
    }
    return PartyApproval(party);
}

} // namespace

// Looks at the character's own id and not at the registry, so a positive id refuses even if no
// record stands behind it.
ValidatePartyRequestResult CanCreateParty(const IPlayerCharacterData& playerCharacter) {
    if (playerCharacter.PartyId() > 0) {
        return PartyRefusal(UITextKeys::UI_ERROR_JOINED_ANOTHER_PARTY);
    }
    return PartyApproval(nullptr);
}

ValidatePartyRequestResult CanChangePartyLeader(const IServerPartyHandlers& handlers,
                                                const IPlayerCharacterData& playerCharacter,
                                                const std::string& memberId) {
    const ValidatePartyRequestResult asLeader = LeadsParty(handlers, playerCharacter);
    if (!asLeader.isSuccess) {
        return asLeader;
    }
    // Refers into asLeader, which therefore has to outlive it; the record is non-null because the
    // refusal has been returned above.
    const PartyDataPtr& party = asLeader.party;
    // Tested before membership, so a leader who names themselves is told that they lead already.
    if (party->IsLeader(memberId)) {
        return PartyRefusal(UITextKeys::UI_ERROR_ALREADY_IS_PARTY_LEADER);
    }
    if (!party->IsMember(memberId)) {
        return PartyRefusal(UITextKeys::UI_ERROR_CHARACTER_NOT_JOINED_PARTY);
    }
    return PartyApproval(party);
}

// Leading the party is the whole condition; the new settings are not passed in and so are not
// judged here.
ValidatePartyRequestResult CanChangePartySetting(const IServerPartyHandlers& handlers,
                                                 const IPlayerCharacterData& playerCharacter) {
    return LeadsParty(handlers, playerCharacter);
}

ValidatePartyRequestResult CanSendPartyInvitation(const IServerPartyHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const IPlayerCharacterData& invitee) {
    const PartyDataPtr party = FindParty(handlers, playerCharacter.PartyId());
    if (!party) {
        return PartyRefusal(UITextKeys::UI_ERROR_NOT_JOINED_PARTY);
    }
    // The party record decides who may invite, so this check does not demand leadership by itself.
    if (!party->CanInvite(playerCharacter.Id())) {
        return PartyRefusal(UITextKeys::UI_ERROR_CANNOT_SEND_PARTY_INVITATION);
    }
    // Any positive id refuses, the inviter's own party included: with both characters in party 7
    // the answer is this message too.
    if (invitee.PartyId() > 0) {
        return PartyRefusal(UITextKeys::UI_ERROR_CHARACTER_JOINED_ANOTHER_PARTY);
    }
    return PartyApproval(party);
}

ValidatePartyRequestResult CanAcceptPartyInvitation(const IServerPartyHandlers& handlers, int32_t partyId,
                                                    const IPlayerCharacterData& invitee) {
    // An id of 0, or one without a record, becomes a null party, which the other overload answers
    // with UI_ERROR_PARTY_NOT_FOUND.
    return CanAcceptPartyInvitation(handlers, FindParty(handlers, partyId), invitee);
}

ValidatePartyRequestResult CanAcceptPartyInvitation(const IServerPartyHandlers& handlers, const PartyDataPtr& party,
                                                    const IPlayerCharacterData& invitee) {
    // Has to come first: it refuses a null party, and the lines below dereference party without a
    // test of their own.
    if (auto invited = CanDeclinePartyInvitation(handlers, party, invitee); !invited.isSuccess) {
        return invited;
    }
    // The invitee may have joined a party since the invitation was sent, so this is tested again
    // at the time of accepting.
    if (invitee.PartyId() > 0) {
        return PartyRefusal(UITextKeys::UI_ERROR_JOINED_ANOTHER_PARTY);
    }
    // Counts the members before the newcomer: with a maximum of 5, a party of 4 still takes one
    // and a party of 5 refuses.
    if (party->CountMember() >= party->MaxMember()) {
        return PartyRefusal(UITextKeys::UI_ERROR_PARTY_MEMBER_REACHED_LIMIT);
    }
    return PartyApproval(party);
}

ValidatePartyRequestResult CanDeclinePartyInvitation(const IServerPartyHandlers& handlers, int32_t partyId,
                                                     const IPlayerCharacterData& invitee) {
    return CanDeclinePartyInvitation(handlers, FindParty(handlers, partyId), invitee);
}

// Asks for an existing party and a pending invitation, nothing more, so a full party or an invitee
// who has joined elsewhere does not stand in the way of declining.
ValidatePartyRequestResult CanDeclinePartyInvitation(const IServerPartyHandlers& handlers, const PartyDataPtr& party,
                                                     const IPlayerCharacterData& invitee) {
    if (!party) {
        return PartyRefusal(UITextKeys::UI_ERROR_PARTY_NOT_FOUND);
    }
    if (!handlers.HasPartyInvitation(party->id, invitee.Id())) {
        return PartyRefusal(UITextKeys::UI_ERROR_PARTY_INVITATION_NOT_FOUND);
    }
    return PartyApproval(party);
}

ValidatePartyRequestResult CanKickMemberFromParty(const IServerPartyHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const std::string& memberId) {
    const PartyDataPtr party = FindParty(handlers, playerCharacter.PartyId());
    if (!party) {
        return PartyRefusal(UITextKeys::UI_ERROR_NOT_JOINED_PARTY);
    }
    // Tested before the right to kick and before the self test, so a leader who names themselves
    // gets this message and not the one about kicking yourself.
    if (party->IsLeader(memberId)) {
        return PartyRefusal(UITextKeys::UI_ERROR_CANNOT_KICK_PARTY_LEADER);
    }
    if (!party->CanKick(playerCharacter.Id())) {
        return PartyRefusal(UITextKeys::UI_ERROR_CANNOT_KICK_PARTY_MEMBER);
    }
    // Reached only by a character who may kick and is not the leader.
    if (memberId == playerCharacter.Id()) {
        return PartyRefusal(UITextKeys::UI_ERROR_CANNOT_KICK_YOURSELF_FROM_PARTY);
    }
    if (!party->IsMember(memberId)) {
        return PartyRefusal(UITextKeys::UI_ERROR_CHARACTER_NOT_JOINED_PARTY);
    }
    return PartyApproval(party);
}

// A leader is approved just like a member, so the caller has to look at the record to learn
// whether the party loses its leader.
ValidatePartyRequestResult CanLeaveParty(const IServerPartyHandlers& handlers,
                                         const IPlayerCharacterData& playerCharacter) {
    const PartyDataPtr party = FindParty(handlers, playerCharacter.PartyId());
    if (!party) {
        return PartyRefusal(UITextKeys::UI_ERROR_NOT_JOINED_PARTY);
    }
    return PartyApproval(party);
}

} // namespace ServerPartyHandlersExtensions
} // namespace Orvane
