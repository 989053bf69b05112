#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/messages/UpdateGuildMessage.h"
#include "network/messages/UpdateSocialMemberMessage.h"
#include "network/requests/GuildMessages.h"
#include "network/social/Invitations.h"

/// Hands the answers to guild requests, and the server's guild notices, to every screen that listens.
namespace Orvane::ClientGuildActions {

ORVANE_GUILD_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

inline Event<const GuildInvitationData&> onNotifyGuildInvitation;
inline Event<UpdateGuildMessage::UpdateType, GuildDataPtr> onNotifyGuildUpdated;
inline Event<UpdateSocialMemberMessage::UpdateType, int32_t, const SocialCharacterData&> onNotifyGuildMemberUpdated;

inline void NotifyGuildInvitation(const GuildInvitationData& invitation) {
    onNotifyGuildInvitation.Raise(invitation);
}

/// The guild is null when the player has none; otherwise its cached summary is refreshed too.
void NotifyGuildUpdated(UpdateGuildMessage::UpdateType updateType, GuildDataPtr guild);

inline void NotifyGuildMemberUpdated(UpdateSocialMemberMessage::UpdateType updateType, int32_t socialId,
                                     const SocialCharacterData& character) {
    onNotifyGuildMemberUpdated.Raise(updateType, socialId, character);
}

} // namespace Orvane::ClientGuildActions
