#pragma once

#include "host/requests/RequestServer.h"
#include "network/handlers/IServerGuildMessageHandlers.h"

namespace Orvane {

/// Takes the guild from a member who is online, and tells that member.
void ReleaseFromGuild(const GuildData& guild, const std::string& memberId);
/// Takes the member out of the guild, and tells the member and the others.
void RemoveFromGuild(const GuildDataPtr& guild, const std::string& memberId);
/// Keeps the guild in the registry, and gives each member who is online the role that the guild has for it.
void StoreGuildRoles(const GuildDataPtr& guild);
/// Invites a character on this server into the character's guild, if it may invite.
CodeAnswer SendGuildInvitation(IPlayerCharacterData& character, const std::string& inviteeId);

/// Founds, changes and ends a host's guilds. A host has no search for guilds and no requests to join one.
class LanRpgServerGuildMessageHandlers : public RequestServer, public IServerGuildMessageHandlers {
public:
    /// The last guild id given out, which the host keeps with its guilds so that it never gives one twice.
    static inline int32_t Id = 0;

    ORVANE_GUILD_REQUESTS(ORVANE_OVERRIDE_HANDLER)
};

} // namespace Orvane
