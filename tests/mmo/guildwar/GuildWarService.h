/*
 * Serves the guild-war routes from a thread of its own, so a test can drive a real client and then
 * look at what arrived. Recorded or seeded occupations go into one list in order of arrival; the
 * holder of a castle is its newest entry, and the histories are filtered pages of the same list.
 * Requests are also logged, refused ones included. One mutex guards the list and the log, since
 * handlers and the test's thread both use them.
 */
#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvane::Testing {

/// The guild-war web service on loopback: it keeps occupations in memory, answers who holds each castle, pages the
/// histories, and records an occupation only with its bearer key.
class GuildWarService {
public:
    struct Occupation {
        int64_t id = 0;
        std::string mapName;
        int32_t guildId = 0;
        std::string guildName;
        std::string guildOptions;
        bool attackerWin = false;
    };

    // Routes are set before the thread starts, and the constructor returns only when the server is
    // running, so the first request of a test finds it listening.
    explicit GuildWarService(std::string key) : _key(std::move(key)) {
        _server.Get(
            "/occupy-history-by-map/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
                Page(request, response, [&](const Occupation& entry) { return entry.mapName == request.matches[1]; });
            });
        // For /occupy-history/2/castle the groups are "2" and "castle". The pattern lets only
        // digits with an optional minus reach stoi.
        _server.Get(R"(/occupy-history/(-?\d+)/(.+))",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        const int32_t guildId = std::stoi(request.matches[1]);
                        Page(request, response, [&](const Occupation& entry) {
                            return entry.guildId == guildId && entry.mapName == request.matches[2];
                        });
                    });
        _server.Get(R"(/occupy-history/(-?\d+))", [this](const httplib::Request& request, httplib::Response& response) {
            const int32_t guildId = std::stoi(request.matches[1]);
            Page(request, response, [&](const Occupation& entry) { return entry.guildId == guildId; });
        });
        _server.Post("/internal/occupy", [this](const httplib::Request& request, httplib::Response& response) {
            // Logged before the key is checked, so a refused request is heard as well.
            Hear(request);
            if (request.get_header_value("Authorization") != "Bearer " + _key) {
                response.status = 401;
                return;
            }
            // With exceptions turned off, a malformed body gives a discarded value, which is
            // answered with 400 like a missing map name or guild id. The other fields have
            // defaults.
            const auto body = nlohmann::json::parse(request.body, nullptr, false);
            if (body.is_discarded() || !body.contains("mapName") || !body.contains("guildId")) {
                response.status = 400;
                return;
            }
            const std::lock_guard lock(_mutex);
            _occupations.push_back({static_cast<int64_t>(_occupations.size() + 1), body["mapName"], body["guildId"],
                                    body.value("guildName", ""), body.value("guildOptions", ""),
                                    body.value("attackerWin", false)});
            response.set_content(R"({})", "application/json");
        });
        // Must stay the last GET route: handlers are tried in the order they were added, and this
        // pattern would also match the history paths and take them for map names.
        _server.Get("/(.+)", [this](const httplib::Request& request, httplib::Response& response) {
            Hear(request);
            // Taken only after Hear has returned, because Hear locks the same mutex and it is not
            // recursive.
            const std::lock_guard lock(_mutex);
            // Searched from the newest entry back, so earlier holders are passed over. An entry
            // with guild 0 is answered as it stands; 404 means that the map has no entry at all.
            for (auto entry = _occupations.rbegin(); entry != _occupations.rend(); ++entry) {
                if (entry->mapName == request.matches[1]) {
                    response.set_content(ToJson(*entry).dump(), "application/json");
                    return;
                }
            }
            response.status = 404;
        });
        // The system picks a free port, and binding before listening makes it known to Url before
        // the thread starts.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::jthread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Ends the listen loop. The jthread joins when it is destroyed and would otherwise wait
    // forever.
    ~GuildWarService() { _server.stop(); }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

    /// As if an earlier war had ended so.
    void Occupy(Occupation occupation) {
        const std::lock_guard lock(_mutex);
        // Ids count from 1 in order of arrival, so an id given by the caller is overwritten.
        occupation.id = static_cast<int64_t>(_occupations.size() + 1);
        _occupations.push_back(std::move(occupation));
    }

    std::vector<Occupation> Occupations() const {
        const std::lock_guard lock(_mutex);
        // A copy, which the caller can read without the lock while requests go on adding entries.
        return _occupations;
    }

    /// The targets of the requests heard so far, with the Authorization header that each carried.
    std::vector<std::pair<std::string, std::string>> Heard() const {
        const std::lock_guard lock(_mutex);
        return _heard;
    }

private:
    // Leaves out attackerWin, so a test can check it only through Occupations.
    static nlohmann::json ToJson(const Occupation& entry) {
        return {{"id", entry.id},
                {"mapName", entry.mapName},
                {"guildId", entry.guildId},
                {"guildName", entry.guildName},
                {"guildOptions", entry.guildOptions}};
    }

    void Hear(const httplib::Request& request) {
        const std::lock_guard lock(_mutex);
        std::string target = request.path;
        // Puts the query back in a fixed order, whatever order the client sent, and drops other
        // parameters: limit 2 and page 2 give "?limit=2&page=2". The first one present gets the
        // "?", a later one the "&".
        for (const char* key : {"limit", "page"}) {
            if (request.has_param(key)) {
                target += (target.find('?') == std::string::npos ? "?" : "&") + std::string(key) + "=" +
                          request.get_param_value(key);
            }
        }
        _heard.emplace_back(target, request.get_header_value("Authorization"));
    }

    // Shared by the three history routes, which differ only in isWanted. The predicate runs under
    // the lock, so it must not call anything that takes the lock again.
    void Page(const httplib::Request& request, httplib::Response& response, auto isWanted) {
        Hear(request);
        const int limit = request.has_param("limit") ? std::stoi(request.get_param_value("limit")) : 20;
        const int page = request.has_param("page") ? std::stoi(request.get_param_value("page")) : 1;
        const std::lock_guard lock(_mutex);
        std::vector<Occupation> wanted;
        for (const Occupation& entry : _occupations) {
            if (isWanted(entry)) {
                wanted.push_back(entry);
            }
        }
        nlohmann::json list = nlohmann::json::array();
        // Pages count from 1: limit 2 and page 2 cover indexes 2 and 3, cut off at the end of the
        // matches. Page 0 starts and ends at 0 and is empty.
        for (size_t index = static_cast<size_t>(std::max(0, (page - 1) * limit));
             index < wanted.size() && index < static_cast<size_t>(page * limit); ++index) {
            list.push_back(ToJson(wanted[index]));
        }
        // Rounds up, so 3 matches at limit 2 make 2 pages. No matches still make one page, and a
        // limit of 0 never reaches the division.
        const int totalPage = limit > 0 ? std::max<int>(1, (static_cast<int>(wanted.size()) + limit - 1) / limit) : 1;
        response.set_content(
            nlohmann::json{{"list", list}, {"limit", limit}, {"page", page}, {"totalPage", totalPage}}.dump(),
            "application/json");
    }

    std::string _key;
    httplib::Server _server;
    int _port = 0;
    std::jthread _thread;
    // Mutable so that the const getters can lock it.
    mutable std::mutex _mutex;
    std::vector<Occupation> _occupations;
    std::vector<std::pair<std::string, std::string>> _heard;
};

} // namespace Orvane::Testing
