/*
 * Answers requests for a guild's summary from memory while it is fresh, and otherwise asks the
 * server. A successful reply goes through SetCache, which stamps the time and raises the event,
 * and then to the caller. The functions share one table of summaries and one set of ids whose
 * requests are under way.
 */
#include "records/caches/GuildInfoCacheManager.h"

#include "gamedata/GameInstance.h"
#include "network/handlers/IClientGuildHandlers.h"
#include "network/social/GuildListEntry.h"

namespace Orvane::GuildInfoCacheManager {
namespace {

struct CachedGuild {
    GuildListEntry guild;
    double storedTime = 0;
};

std::unordered_map<int32_t, CachedGuild> cachedGuilds;
std::unordered_set<int32_t> loadingIds;

} // namespace

Event<const GuildListEntry&> onSetGuildInfo;

void LoadOrGetGuildInfoFromCache(int32_t guildId, std::function<void(const GuildListEntry&)> callback) {
    if (loadingIds.contains(guildId))
        return;
    // A summary stored at 100.0 is served until just before 105.0, then requested again.
    if (const CachedGuild* cached = Find(cachedGuilds, guildId);
        cached && Time::UnscaledNow() - cached->storedTime < FRESH_SECONDS) {
        // A copy, because the callback may clear the cache.
        callback(GuildListEntry(cached->guild));
        return;
    }
    if (!GameInstance::ClientGuildHandlers)
        return;
    // Entered before the request goes out, so that even an immediate reply finds the id to erase.
    loadingIds.insert(guildId);
    GameInstance::ClientGuildHandlers->RequestGetGuildInfo(
        {.guildId = guildId},
        [guildId, callback](const auto&, Engine::AckResponseCode code, const ResponseGetGuildInfoMessage& response) {
            // Erased before the result is checked, so that a failed request can be tried again.
            loadingIds.erase(guildId);
            if (code != Engine::AckResponseCode::Success || response.message != UITextKeys::NONE)
                return;
            SetCache(response.guild);
            callback(response.guild);
        });
}

void SetCache(const GuildListEntry& guild) {
    cachedGuilds.insert_or_assign(guild.id, CachedGuild{guild, Time::UnscaledNow()});
    onSetGuildInfo.Raise(guild);
}

void ClearCache(int32_t guildId) {
    cachedGuilds.erase(guildId);
}

void Reset() {
    cachedGuilds.clear();
    loadingIds.clear();
    onSetGuildInfo.Clear();
}

} // namespace Orvane::GuildInfoCacheManager
