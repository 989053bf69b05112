#include "mmo/servers/handlers/MMOServerGuildHandlers.h"

#include "engine/base/Log.h"
#include "gamedata/settings/SocialSystemSetting.h"
#include "host/ServerComponent.h"
#include "host/social/ServerGuildHandlersExtensions.h"
#include "host/social/SocialMessageExtensions.h"
#include "mmo/servers/handlers/ClusterNotices.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "records/IPlayerCharacterData.h"

#include <fmt/format.h>

namespace Orvane::MMO {

MMOServerGuildHandlers::Tables& MMOServerGuildHandlers::Shared() {
    static Tables tables;
    return tables;
}

int MMOServerGuildHandlers::GuildsCount() const {
    const std::lock_guard lock(Shared().mutex);
    return static_cast<int>(Shared().Guilds.size());
}

std::vector<GuildDataPtr> MMOServerGuildHandlers::GetGuilds() const {
    const std::lock_guard lock(Shared().mutex);
    std::vector<GuildDataPtr> guilds;
    for (const auto& [id, guild] : Shared().Guilds) {
        guilds.push_back(guild);
    }
    return guilds;
}

GuildDataPtr MMOServerGuildHandlers::TryGetGuild(int32_t guildId) const {
    const std::lock_guard lock(Shared().mutex);
    const auto found = Shared().Guilds.find(guildId);
    return found == Shared().Guilds.end() ? nullptr : found->second;
}

bool MMOServerGuildHandlers::ContainsGuild(int32_t guildId) const {
    const std::lock_guard lock(Shared().mutex);
    return Shared().Guilds.contains(guildId);
}

void MMOServerGuildHandlers::SetGuild(int32_t guildId, GuildDataPtr guildData) {
    const std::lock_guard lock(Shared().mutex);
    Shared().Guilds.insert_or_assign(guildId, std::move(guildData));
}

void MMOServerGuildHandlers::RemoveGuild(int32_t guildId) {
    const std::lock_guard lock(Shared().mutex);
    Shared().Guilds.erase(guildId);
}

std::string MMOServerGuildHandlers::GetGuildInvitationId(int32_t guildId, const std::string& characterId) {
    return fmt::format("{}_{}", guildId, characterId);
}

bool MMOServerGuildHandlers::HasGuildInvitation(int32_t guildId, const std::string& characterId) const {
    return Shared().GuildInvitations.contains(GetGuildInvitationId(guildId, characterId));
}

void MMOServerGuildHandlers::AppendGuildInvitation(int32_t guildId, const std::string& characterId) {
    const std::string key = GetGuildInvitationId(guildId, characterId);
    Shared().GuildInvitations.erase(key);
    Shared().GuildInvitations.insert(key);
    DelayRemoveGuildInvitation(guildId, characterId);
}

void MMOServerGuildHandlers::RemoveGuildInvitation(int32_t guildId, const std::string& characterId) {
    Shared().GuildInvitations.erase(GetGuildInvitationId(guildId, characterId));
}

Task<> MMOServerGuildHandlers::DelayRemoveGuildInvitation(int32_t guildId, std::string characterId) {
    co_await Engine::Delay(GuildInvitationDuration / 1000.0);
    Shared().GuildInvitations.erase(GetGuildInvitationId(guildId, characterId));
}

void MMOServerGuildHandlers::ClearGuild() {
    const std::lock_guard lock(Shared().mutex);
    Shared().Guilds.clear();
    Shared().UpdatingGuildMembers.clear();
    Shared().GuildInvitations.clear();
}

size_t MMOServerGuildHandlers::UpdatingGuildMembersCount() {
    const std::lock_guard lock(Shared().mutex);
    return Shared().UpdatingGuildMembers.size();
}

Task<> MMOServerGuildHandlers::IncreaseGuildExp(Ref<IPlayerCharacterData> playerCharacter, int32_t exp) {
    co_await NextFrame();
    const DatabaseClientRef database = MMOServerRequestHandlers::Database();
    if (!playerCharacter || !database) {
        co_return;
    }
    const auto check = CanIncreaseGuildExp(*this, *playerCharacter, exp);
    if (!check.isSuccess) {
        co_return;
    }
    const auto stored = co_await MMOServerRequestHandlers::WriteUntilAnswered(
        "increase guild exp", IncreaseGuildExpReq{.GuildId = check.guildId, .Exp = exp, .OpId = OperationId::Make()},
        &IDatabaseClient::IncreaseGuildExpAsync);
    if (!stored.IsDone() || !stored.Response.GuildData) {
        Engine::Log::Error("Guild", "The experience of guild {} could not be stored", check.guildId);
        co_return;
    }
    const GuildDataPtr guild = TryGetGuild(check.guildId);
    if (!guild) {
        co_return;
    }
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
