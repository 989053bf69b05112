#pragma once

#include "engine/scene/Component.h"
#include "network/handlers/IServerGuildHandlers.h"

#include <mutex>
#include <unordered_map>

namespace Orvane::MMO {

class CharacterSession;

/// The guilds that a map server knows, and the invitations to them that wait on this server. Each invitation is its
/// invitee's, and is kept in the character's session, which ends it as the character leaves.
class MMOServerGuildHandlers : public Engine::Component, public IServerGuildHandlers {
public:
    /// The life of an invitation, in milliseconds of frame time.
    static constexpr int32_t GuildInvitationDuration = 10000;

    int GuildsCount() const override;
    std::vector<GuildDataPtr> GetGuilds() const override;
    GuildDataPtr TryGetGuild(int32_t guildId) const override;
    bool ContainsGuild(int32_t guildId) const override;
    void SetGuild(int32_t guildId, GuildDataPtr guildData) override;
    void RemoveGuild(int32_t guildId) override;
    bool HasGuildInvitation(int32_t guildId, const std::string& characterId) const override;
    void AppendGuildInvitation(int32_t guildId, const std::string& characterId) override;
    void RemoveGuildInvitation(int32_t guildId, const std::string& characterId) override;
    void ClearGuild() override;
    /// Stores the experience first, and takes the guild's level, experience and skill points from what is stored.
    Engine::Task<> IncreaseGuildExp(Engine::Ref<IPlayerCharacterData> playerCharacter, int32_t exp) override;

private:
    /// The session of the character that plays here; null if none does.
    static CharacterSession* SessionOfCharacter(const std::string& characterId);

    mutable std::mutex _mutex;
    std::unordered_map<int32_t, GuildDataPtr> _guilds;
};

} // namespace Orvane::MMO
