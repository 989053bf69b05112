#pragma once

#include "rest/client/RestClient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::MMO {

/// Who holds a castle, as the guild-war web service keeps it.
struct OccupyData {
    int64_t id = 0;
    /// The castle map's id.
    std::string mapName;
    int32_t guildId = 0;
    std::string guildName;
    std::string guildOptions;

    void JsonMembers(auto& json) {
        json.Field("id", id);
        json.Field("mapName", mapName);
        json.Field("guildId", guildId);
        json.Field("guildName", guildName);
        json.Field("guildOptions", guildOptions);
    }
};

/// One page of occupations.
struct OccupyListResponse {
    std::vector<OccupyData> list;
    int32_t limit = 20;
    int32_t page = 1;
    int32_t totalPage = 1;

    void JsonMembers(auto& json) {
        json.Field("list", list);
        json.Field("limit", limit);
        json.Field("page", page);
        json.Field("totalPage", totalPage);
    }
};

/// What is sent to record an occupation, in the order of its keys.
struct CreateOccupyForm {
    std::string mapName;
    int32_t guildId = 0;
    std::string guildName;
    std::string guildOptions;
    /// True when the castle changed hands, false when its defender kept it.
    bool attackerWin = false;

    void JsonMembers(auto& json) {
        json.Field("mapName", mapName);
        json.Field("guildId", guildId);
        json.Field("guildName", guildName);
        json.Field("guildOptions", guildOptions);
        json.Field("attackerWin", attackerWin);
    }
};

/// The client of the guild-war web service, which keeps castle occupations beyond a server's life. The server's
/// instance has the bearer key and records; a client's has none and only reads.
class GuildWarRestClient : public HttpRestClient::RestClient {
public:
    template <class T>
    using ResultOf = HttpRestClient::RestClient::ResultOf<T>;

    std::string apiUrl;
    /// Sent as the bearer token when not empty.
    std::string secretKey;

    static void Describe(Engine::TypeBuilder<GuildWarRestClient>& type);

    /// The current holder of a castle.
    Engine::Task<ResultOf<OccupyData>> GetOccupy(std::string mapName) const;
    /// Occupations by a guild.
    Engine::Task<ResultOf<OccupyListResponse>> GetOccupyHistoryList(int32_t guildId, int32_t limit, int32_t page) const;
    /// Occupations of a castle by a guild.
    Engine::Task<ResultOf<OccupyListResponse>> GetOccupyHistoryList(int32_t guildId, std::string mapName, int32_t limit,
                                                                    int32_t page) const;
    /// Occupations of a castle.
    Engine::Task<ResultOf<OccupyListResponse>> GetOccupyHistoryList(std::string mapName, int32_t limit,
                                                                    int32_t page) const;
    Engine::Task<Result> CreateOccupy(std::string mapName, int32_t guildId, std::string guildName,
                                      std::string guildOptions, bool attackerWin) const;

private:
    static QueryTable Paging(int32_t limit, int32_t page);
};

} // namespace Orvane::MMO
