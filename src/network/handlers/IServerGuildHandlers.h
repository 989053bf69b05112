#pragma once

#include "engine/base/Task.h"
#include "network/social/GuildData.h"

namespace Orvane {

/// The server's registry of guilds and of pending invitations to them. The records are shared, not copied.
class IServerGuildHandlers {
public:
    virtual ~IServerGuildHandlers() = default;

    virtual int GuildsCount() const = 0;
    virtual std::vector<GuildDataPtr> GetGuilds() const = 0;
    /// Null if there is none.
    virtual GuildDataPtr TryGetGuild(int32_t guildId) const = 0;
    virtual bool ContainsGuild(int32_t guildId) const = 0;
    virtual void SetGuild(int32_t guildId, GuildDataPtr guildData) = 0;
    virtual void RemoveGuild(int32_t guildId) = 0;
    virtual bool HasGuildInvitation(int32_t guildId, const std::string& characterId) const = 0;
    /// The invitation expires by itself.
    virtual void AppendGuildInvitation(int32_t guildId, const std::string& characterId) = 0;
    virtual void RemoveGuildInvitation(int32_t guildId, const std::string& characterId) = 0;
    virtual void ClearGuild() = 0;
    /// Adds to the experience of the character's guild, and tells its members.
    virtual Engine::Task<> IncreaseGuildExp(Engine::Ref<IPlayerCharacterData> playerCharacter, int32_t exp) = 0;
};

} // namespace Orvane
