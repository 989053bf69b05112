/*
 * Keeps the guilds known to this map server in a map behind a mutex, and passes invitations on to
 * the session of the invited character. Guild experience takes the longer way: a rule check, a
 * database write, then the registry's record, the members here and the other map servers. The lock
 * is held only inside the short registry methods and never across an await.
 */
#include "mmo/servers/handlers/MMOServerGuildHandlers.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "gamedata/GameSession.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "host/ServerComponent.h"
#include "host/social/ServerGuildHandlersExtensions.h"
#include "host/social/SocialMessageExtensions.h"
#include "mmo/servers/handlers/ClusterNotices.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "records/IPlayerCharacterData.h"

#include <fmt/format.h>

namespace Orvane::MMO {

int MMOServerGuildHandlers::GuildsCount() const {
    const std::lock_guard lock(_mutex);
    return static_cast<int>(_guilds.size());
}

// The vector is a snapshot: guilds added or removed later do not show in it, while a change to a
// guild's fields does, through the shared pointers.
std::vector<GuildDataPtr> MMOServerGuildHandlers::GetGuilds() const {
    const std::lock_guard lock(_mutex);
    std::vector<GuildDataPtr> guilds;
    for (const auto& [id, guild] : _guilds) {
        guilds.push_back(guild);
    }
    return guilds;
}

GuildDataPtr MMOServerGuildHandlers::TryGetGuild(int32_t guildId) const {
    const std::lock_guard lock(_mutex);
    const auto found = _guilds.find(guildId);
    return found == _guilds.end() ? nullptr : found->second;
}

bool MMOServerGuildHandlers::ContainsGuild(int32_t guildId) const {
    const std::lock_guard lock(_mutex);
    return _guilds.contains(guildId);
}

// Replaces the entry when the id is already known, so there is one record for each guild id.
void MMOServerGuildHandlers::SetGuild(int32_t guildId, GuildDataPtr guildData) {
    const std::lock_guard lock(_mutex);
    _guilds.insert_or_assign(guildId, std::move(guildData));
}

void MMOServerGuildHandlers::RemoveGuild(int32_t guildId) {
    const std::lock_guard lock(_mutex);
    _guilds.erase(guildId);
}

CharacterSession* MMOServerGuildHandlers::SessionOfCharacter(const std::string& characterId) {
    IPlayerCharacterData* character = GameSession::ServerUserHandlers
                                          ? GameSession::ServerUserHandlers->TryGetPlayerCharacterById(characterId)
                                          : nullptr;
    return character ? MMOServerRequestHandlers::SessionOf(*character) : nullptr;
}

bool MMOServerGuildHandlers::HasGuildInvitation(int32_t guildId, const std::string& characterId) const {
    const CharacterSession* session = SessionOfCharacter(characterId);
    return session && session->HasGuildInvitation(guildId);
}

void MMOServerGuildHandlers::AppendGuildInvitation(int32_t guildId, const std::string& characterId) {
    if (CharacterSession* session = SessionOfCharacter(characterId)) {
        // Time is counted in seconds here, so 10000 ms become 10.0. Dividing by 1000.0 keeps
        // fractions: 2500 would give 2.5, not 2.
        session->InviteToGuild(guildId, Engine::Time::Now() + GuildInvitationDuration / 1000.0);
    }
}

void MMOServerGuildHandlers::RemoveGuildInvitation(int32_t guildId, const std::string& characterId) {
    if (CharacterSession* session = SessionOfCharacter(characterId)) {
        session->RemoveGuildInvitation(guildId);
    }
}

void MMOServerGuildHandlers::ClearGuild() {
    const std::lock_guard lock(_mutex);
    _guilds.clear();
}

Task<> MMOServerGuildHandlers::IncreaseGuildExp(Ref<IPlayerCharacterData> playerCharacter, int32_t exp) {
    // A frame passes before anything is read, so the character is tested only after this await.
    co_await NextFrame();
    const DatabaseClientRef database = MMOServerRequestHandlers::Database();
    if (!playerCharacter || !database) {
        co_return;
    }
    const auto check = CanIncreaseGuildExp(*this, *playerCharacter, exp);
    if (!check.isSuccess) {
        co_return;
    }
    // The request is built once, with one OpId for the whole write.
    const auto stored = co_await MMOServerRequestHandlers::WriteUntilAnswered(
        "increase guild exp", IncreaseGuildExpReq{.GuildId = check.guildId, .Exp = exp, .OpId = OperationId::Make()},
        &IDatabaseClient::IncreaseGuildExpAsync);
    if (!stored.IsDone() || !stored.Response.GuildData) {
        Engine::Log::Error("Guild", "The experience of guild {} could not be stored", check.guildId);
        co_return;
    }
    // Looked up only now, because the guild may have been removed during the write. The experience
    // then stays stored and nobody is told.
    const GuildDataPtr guild = TryGetGuild(check.guildId);
    if (!guild) {
        co_return;
    }
    // Stored totals replace the local ones instead of `exp` being added: at 100 here, a gain of 50
    // and a stored answer of 180, the guild shows 180, not 150.
    guild->level = stored.Response.GuildData->level;
    guild->exp = stored.Response.GuildData->exp;
    guild->skillPoint = stored.Response.GuildData->skillPoint;
    SetGuild(guild->id, guild);
    if (GameSession::ServerGameMessageHandlers) {
        SendSetGuildLevelExpSkillPointToMembers(ServerComponent::Notices(), *guild);
    }
    ClusterNotices::ShareGuild(SocialMessageExtensions::MakeSetGuildLevelExpSkillPoint(guild->id, guild->level,
                                                                                       guild->exp, guild->skillPoint));
}

} // namespace Orvane::MMO
