#pragma once

#include "network/messages/UpdateGuildMessage.h"
#include "network/messages/UpdatePartyMessage.h"
#include "network/messages/UpdateSocialMemberMessage.h"

/// A map server's word to the other map servers, through the central server, of a change that it made to a party or
/// a guild, or to a guild's storage. Its own players have been told already; each of the others tells its own, so
/// every member hears of a change once. Nothing is sent where no map server runs in this process.
namespace Orvane::MMO::ClusterNotices {

void ShareParty(const UpdatePartyMessage& update);
void SharePartyMember(const UpdateSocialMemberMessage& update);
void ShareGuild(const UpdateGuildMessage& update);
void ShareGuildMember(const UpdateSocialMemberMessage& update);
/// That a guild's storage holds other items now, for those who have it open elsewhere.
void ShareGuildStorage(int32_t guildId);

} // namespace Orvane::MMO::ClusterNotices
