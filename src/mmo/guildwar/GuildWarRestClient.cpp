/*
 * Turns each call into one HTTP request to the guild-war web service, built from apiUrl, a path
 * and secretKey. Reads are GET requests parsed into the occupation types, and the single write is
 * a POST with a JSON body. Both fields must be set before a call, since they are read anew each
 * time.
 */
#include "mmo/guildwar/GuildWarRestClient.h"

#include "engine/scene/TypeInfo.h"

#include <fmt/format.h>

namespace Orvane::MMO {

void GuildWarRestClient::Describe(Engine::TypeBuilder<GuildWarRestClient>& type) {
    type.Field("apiUrl", &GuildWarRestClient::apiUrl);
    type.Field("secretKey", &GuildWarRestClient::secretKey);
}

HttpRestClient::RestClient::QueryTable GuildWarRestClient::Paging(int32_t limit, int32_t page) {
    return {{"limit", limit}, {"page", page}};
}

Engine::Task<GuildWarRestClient::ResultOf<OccupyData>> GuildWarRestClient::GetOccupy(std::string mapName) const {
    return Get<OccupyData>(GetUrl(apiUrl, "/" + mapName), secretKey);
}

Engine::Task<GuildWarRestClient::ResultOf<OccupyListResponse>>
GuildWarRestClient::GetOccupyHistoryList(int32_t guildId, int32_t limit, int32_t page) const {
    return Get<OccupyListResponse>(GetUrl(apiUrl, fmt::format("/occupy-history/{0}", guildId)), Paging(limit, page),
                                   secretKey);
}

// Narrows the history by both keys in the path: guild 7 and map Keep ask for
// /occupy-history/7/Keep.
Engine::Task<GuildWarRestClient::ResultOf<OccupyListResponse>>
GuildWarRestClient::GetOccupyHistoryList(int32_t guildId, std::string mapName, int32_t limit, int32_t page) const {
    return Get<OccupyListResponse>(GetUrl(apiUrl, fmt::format("/occupy-history/{0}/{1}", guildId, mapName)),
                                   Paging(limit, page), secretKey);
}

Engine::Task<GuildWarRestClient::ResultOf<OccupyListResponse>>
GuildWarRestClient::GetOccupyHistoryList(std::string mapName, int32_t limit, int32_t page) const {
    return Get<OccupyListResponse>(GetUrl(apiUrl, "/occupy-history-by-map/" + mapName), Paging(limit, page), secretKey);
}

Engine::Task<HttpRestClient::RestClient::Result> GuildWarRestClient::CreateOccupy(std::string mapName, int32_t guildId,
                                                                                  std::string guildName,
                                                                                  std::string guildOptions,
                                                                                  bool attackerWin) const {
    // Filled by position, so the order must follow the members of CreateOccupyForm. The guild's
    // name and options are both strings, and swapping them would still compile.
    CreateOccupyForm form{std::move(mapName), guildId, std::move(guildName), std::move(guildOptions), attackerWin};
    return Post(GetUrl(apiUrl, "/internal/occupy"), HttpRestClient::WriteJson(form), secretKey);
}

} // namespace Orvane::MMO
