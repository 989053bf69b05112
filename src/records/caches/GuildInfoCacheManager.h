#pragma once

#include "engine/base/Event.h"

#include <functional>

namespace Orvane {

struct GuildListEntry;

/// A client's recent knowledge of other guilds, so that screens need not ask the server each time.
namespace GuildInfoCacheManager {

inline constexpr double FRESH_SECONDS = 5;

/// Raised whenever a summary is stored.
extern Engine::Event<const GuildListEntry&> onSetGuildInfo;

/// Answers at once with a fresh summary, or else when the server has.
/// The callback is never called if the request fails, or if one for this guild is already under way.
void LoadOrGetGuildInfoFromCache(int32_t guildId, std::function<void(const GuildListEntry&)> callback);
void SetCache(const GuildListEntry& guild);
void ClearCache(int32_t guildId);
void Reset();

} // namespace GuildInfoCacheManager
} // namespace Orvane
