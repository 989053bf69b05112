#pragma once

#include "core/localization/UITextKeys.h"
#include "network/handlers/IServerPartyHandlers.h"

namespace Orvane {

/// Whether a change to a party is allowed and, if so, which party it concerns.
struct ValidatePartyRequestResult {
    bool isSuccess = false;
    UITextKeys gameMessage = UITextKeys::NONE;
    int32_t partyId = 0;
    /// The registry's own record; null for a refusal, and for a party that is yet to be founded.
    PartyDataPtr party;
};

/// The rules of parties. They change nothing, and a refusal names the first condition that is not met.
inline namespace ServerPartyHandlersExtensions {

ValidatePartyRequestResult CanCreateParty(const IPlayerCharacterData& playerCharacter);
ValidatePartyRequestResult CanChangePartyLeader(const IServerPartyHandlers& handlers,
                                                const IPlayerCharacterData& playerCharacter,
                                                const std::string& memberId);
ValidatePartyRequestResult CanChangePartySetting(const IServerPartyHandlers& handlers,
                                                 const IPlayerCharacterData& playerCharacter);
ValidatePartyRequestResult CanSendPartyInvitation(const IServerPartyHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const IPlayerCharacterData& invitee);
ValidatePartyRequestResult CanAcceptPartyInvitation(const IServerPartyHandlers& handlers, int32_t partyId,
                                                    const IPlayerCharacterData& invitee);
ValidatePartyRequestResult CanAcceptPartyInvitation(const IServerPartyHandlers& handlers, const PartyDataPtr& party,
                                                    const IPlayerCharacterData& invitee);
ValidatePartyRequestResult CanDeclinePartyInvitation(const IServerPartyHandlers& handlers, int32_t partyId,
                                                     const IPlayerCharacterData& invitee);
ValidatePartyRequestResult CanDeclinePartyInvitation(const IServerPartyHandlers& handlers, const PartyDataPtr& party,
                                                     const IPlayerCharacterData& invitee);
ValidatePartyRequestResult CanKickMemberFromParty(const IServerPartyHandlers& handlers,
                                                  const IPlayerCharacterData& playerCharacter,
                                                  const std::string& memberId);
ValidatePartyRequestResult CanLeaveParty(const IServerPartyHandlers& handlers,
                                         const IPlayerCharacterData& playerCharacter);

} // namespace ServerPartyHandlersExtensions
} // namespace Orvane
