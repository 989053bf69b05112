/*
 * Holds a server's guilds and the invitations to them by handing each call to one GroupRegistry;
 * only IncreaseGuildExp has logic of its own. Nothing is written to disk here, so whoever wants to
 * save takes the list from GetGuilds.
 */
#pragma once

#include "host/registries/GroupRegistry.h"
#include "network/handlers/IServerGuildHandlers.h"

namespace Orvane {

/// Keeps the guilds in memory, for as long as the server runs.
class DefaultServerGuildHandlers : public Component, public IServerGuildHandlers {
public:
    /// In milliseconds of game time.
    static constexpr int GuildInvitationDuration = 10000;

    int GuildsCount() const override { return _guilds.Count(); }
    std::vector<GuildDataPtr> GetGuilds() const override { return _guilds.All(); }
    // Null for an unknown id, which is also how ContainsGuild tells.
    GuildDataPtr TryGetGuild(int32_t guildId) const override { return _guilds.Find(guildId); }
    bool ContainsGuild(int32_t guildId) const override { return _guilds.Find(guildId) != nullptr; }
    void SetGuild(int32_t guildId, GuildDataPtr guildData) override { _guilds.Set(guildId, std::move(guildData)); }
    void RemoveGuild(int32_t guildId) override { _guilds.Remove(guildId); }
    bool HasGuildInvitation(int32_t guildId, const std::string& characterId) const override {
        return _guilds.HasInvitation(guildId, characterId);
    }
    void AppendGuildInvitation(int32_t guildId, const std::string& characterId) override {
        // An invitation belongs to a pair of guild and character, so one character can be invited
        // by several guilds. It is given 10000 milliseconds, or ten seconds.
        _guilds.Invite(guildId, characterId, GuildInvitationDuration);
    }
    void RemoveGuildInvitation(int32_t guildId, const std::string& characterId) override {
        _guilds.RemoveInvitation(guildId, characterId);
    }
    void ClearGuild() override { _guilds.Clear(); }
    Engine::Task<> IncreaseGuildExp(Engine::Ref<IPlayerCharacterData> playerCharacter, int32_t exp) override;

private:
    GroupRegistry<GuildData> _guilds;
};

} // namespace Orvane
