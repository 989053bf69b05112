#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerPartyMessageHandlers.h"

namespace Orvane {

/// Takes the party from a member who is online, and tells that member.
void ReleaseFromParty(const PartyData& party, const std::string& memberId);
/// Takes the member out of the party, and tells the member and the others.
void RemoveFromParty(const PartyDataPtr& party, const std::string& memberId);
/// Invites a character on this server into the character's party, which it leads or may invite to.
CodeAnswer SendPartyInvitation(IPlayerCharacterData& character, const std::string& inviteeId);
CodeAnswer DeclinePartyInvitation(IPlayerCharacterData& character, const RequestDeclinePartyInvitationMessage& request);

/// Founds, changes and ends a host's parties.
class LanRpgServerPartyMessageHandlers : public RequestServer, public IServerPartyMessageHandlers {
public:
    /// The last party id given out. It counts on from one game to the next.
    static inline int32_t Id = 0;

    ORVANE_PARTY_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
