#pragma once

#include "engine/scene/Component.h"
#include "network/handlers/IServerGuildHandlers.h"

#include <mutex>
#include <set>
#include <unordered_map>

namespace Orvane::MMO {

/// The guilds that a map server knows, and the invitations to them that wait on this server. The tables belong to the
/// process, not to the object: every object of the class sees the same ones.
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

    /// Guilds whose members are being brought up to date, by the 64-bit key of the update.
    static size_t UpdatingGuildMembersCount();

private:
    static std::string GetGuildInvitationId(int32_t guildId, const std::string& characterId);
    /// Removes the invitation once its time is over.
    static Engine::Task<> DelayRemoveGuildInvitation(int32_t guildId, std::string characterId);

    struct Tables {
        mutable std::mutex mutex;
        std::unordered_map<int32_t, GuildDataPtr> Guilds;
        std::unordered_map<int64_t, GuildDataPtr> UpdatingGuildMembers;
        /// Main thread only.
        std::set<std::string> GuildInvitations;
    };
    static Tables& Shared();
};

} // namespace Orvane::MMO
