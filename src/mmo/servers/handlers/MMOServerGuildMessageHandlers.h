#pragma once

#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerGuildMessageHandlers.h"

namespace Orvane::MMO {

class IGuildRequestDatabaseClient;

/// Founds, changes and ends guilds on a map server, and serves the requests to join them. Each change passes the
/// host's rule, is stored by the database service, and only then reaches the guild registry and the members on this
/// server. Invitations stay on this map server, as the guild registry keeps them.
class MMOServerGuildMessageHandlers : public MMOServerRequestHandlers, public IServerGuildMessageHandlers {
public:
    /// How many guilds a search, or how many requests a list, gives at most.
    int32_t listLimit = 50;

    static void Describe(TypeBuilder<MMOServerGuildMessageHandlers>& type);

    ORVANE_GUILD_REQUESTS(ORVANE_OVERRIDE_HANDLER)

private:
    /// The database client's requests to join guilds; null when it serves none.
    static IGuildRequestDatabaseClient* GuildRequests();
    /// The character's guild, when the character may answer the requests to join it; else why not: `notAllowed` when
    /// it is in a guild whose requests it may not answer.
    static std::variant<GuildDataPtr, UITextKeys> GuildToAnswerFor(const IPlayerCharacterData& character,
                                                                   UITextKeys notAllowed);
    /// Puts the character in the guild as the service has it stored, and tells it and the members on this server.
    static void Join(const GuildDataPtr& stored, const SocialCharacterData& member);
};

} // namespace Orvane::MMO
