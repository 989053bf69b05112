#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/messages/UpdatePartyMessage.h"
#include "network/messages/UpdateSocialMemberMessage.h"
#include "network/requests/PartyMessages.h"
#include "network/social/Invitations.h"

/// Hands the answers to party requests, and the server's party notices, to every screen that listens.
namespace Orvane::ClientPartyActions {

ORVANE_PARTY_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

inline Event<const PartyInvitationData&> onNotifyPartyInvitation;
inline Event<UpdatePartyMessage::UpdateType, PartyDataPtr> onNotifyPartyUpdated;
inline Event<UpdateSocialMemberMessage::UpdateType, int32_t, const SocialCharacterData&> onNotifyPartyMemberUpdated;

inline void NotifyPartyInvitation(const PartyInvitationData& invitation) {
    onNotifyPartyInvitation.Raise(invitation);
}

/// The party is null when the player has none.
inline void NotifyPartyUpdated(UpdatePartyMessage::UpdateType updateType, PartyDataPtr party) {
    onNotifyPartyUpdated.Raise(updateType, party);
}

inline void NotifyPartyMemberUpdated(UpdateSocialMemberMessage::UpdateType updateType, int32_t socialId,
                                     const SocialCharacterData& character) {
    onNotifyPartyMemberUpdated.Raise(updateType, socialId, character);
}

} // namespace Orvane::ClientPartyActions
