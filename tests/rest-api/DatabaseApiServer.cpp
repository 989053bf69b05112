// An HTTP database API of the kind that a game's maker runs, for the tests: it serves every path of the REST database
// client on loopback, asks for the bearer key, and answers each request as the database service would, with the
// service's own handlers over a store of its own on SQLite.
//
//   database-api-server -port PORT -sqliteDbPath FILE [-certificate PEM -privateKey PEM] [-without PATH]...
//
// Each path given with -without is not served, as by an API that lacks that operation: it is not found there.
// The key comes in ORVANE_DATABASE_API_KEY. With a certificate and its key it serves HTTPS, else HTTP. It prints
// "Serving HTTP on 127.0.0.1:PORT", or HTTPS, once the store is open and the game's rules for guilds are loaded.

#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

#include "addons/Addons.h"
#include "engine/EngineTypes.h"
#include "engine/base/Files.h"
#include "engine/scene/Application.h"
#include "gamedata/GameInstance.h"
#include "host/Game.h"
#include "mmo/database/rest/DatabaseApiPath.h"
#include "mmo/database/rest/SnapshotHeaders.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/database/service/DatabaseServiceTypes.h"
#include "mmo/database/store/DatabaseUserLoginSetup.h"
#include "mmo/database/store/SQLiteDatabase.h"
#include "mmo/servers/ServerTypes.h"
#include "rest/client/RestJson.h"

namespace Orvane::MMO::Testing {
namespace {

namespace Application = Engine::Application;
using Engine::AckResponseCode;

constexpr std::string_view LOG_TAG = "DatabaseApi";
constexpr std::string_view BASE_PATH = "/api/";
/// Longer than any one request of the store should take, shorter than the client's own limit.
constexpr auto ANSWER_LIMIT = std::chrono::seconds(25);

std::atomic<bool> isStopAsked = false;

struct HttpAnswer {
    int status = 500;
    std::string body;
};

/// Compares without stopping at the first difference, so that the time taken tells nothing of the key.
bool IsSameKey(std::string_view given, std::string_view key) {
    if (key.empty())
        return false;
    unsigned difference = given.size() == key.size() ? 0 : 1;
    for (size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i]) ^ static_cast<unsigned char>(key[i % key.size()]);
    return difference == 0;
}

/// Whether an error answer of the service is marked as a refusal.
template <class Response>
bool IsRefusal(std::span<const uint8_t> bytes) {
    try {
        Engine::WireReader reader(bytes);
        Response ignored{};
        reader.Record(ignored);
        uint8_t outcome = 0;
        reader.Byte(outcome);
        return outcome == static_cast<uint8_t>(DatabaseOutcome::Refused);
    } catch (const std::exception&) {
        return false;
    }
}

/// The database service without its transport: each request comes from HTTP and goes back there.
class ApiDatabase : public DatabaseNetworkManager {
public:
    template <class Request, class Response>
    using Handler = Engine::Task<> (DatabaseNetworkManager::*)(Engine::RequestContext, Request,
                                                               Engine::RequestResult<Response>);

    /// Calls the visitor with each path of the client's operations and the handler of its request.
    template <class Visitor>
    static void ForEachPath(Visitor&& visit) {
#define ORVANE_VISIT_DATABASE_API_PATH(id, name, operation, RequestRecord, ResponseRecord)                             \
    visit.template operator()<RequestRecord, ResponseRecord>(DatabaseApiPath::name, &ApiDatabase::name);
        ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_VISIT_DATABASE_API_PATH)
#undef ORVANE_VISIT_DATABASE_API_PATH
    }

    /// Reads the request's JSON, lets the handler work on it and tells the answer, once, on the main thread.
    template <class Request, class Response>
    Engine::Task<> Answer(Handler<Request, Response> handler, std::string body, std::string operationId,
                          std::pair<std::string, std::string> snapshot, std::function<void(HttpAnswer)> done) {
        auto once = std::make_shared<std::function<void(HttpAnswer)>>(std::move(done));
        const auto tell = [once](HttpAnswer answer) {
            if (*once)
                std::exchange(*once, {})(std::move(answer));
        };
        Request request{};
        try {
            request = HttpRestClient::ReadJson<Request>(body);
        } catch (const std::exception& failure) {
            tell({400, failure.what()});
            co_return;
        }
        // A write sent again under its id is answered as it was the first time, and not done again.
        if (!operationId.empty()) {
            const std::optional<OperationId> id = OperationId::FromHex(operationId);
            if (!id) {
                tell({400, fmt::format("{} is not 32 hexadecimal digits", DatabaseApiPath::OPERATION_ID_HEADER)});
                co_return;
            }
            if constexpr (requires { request.OpId; })
                request.OpId = *id;
        }
        // So is the character that a write of money stores with it.
        if constexpr (requires { request.Snapshot; }) {
            std::optional<CharacterSnapshot> character = SnapshotOfHeaders(snapshot.first, snapshot.second);
            if (!character) {
                tell({400, fmt::format("{} and {} do not hold a character", DatabaseApiPath::CHARACTER_DATA_HEADER,
                                       DatabaseApiPath::CHARACTER_FENCE_HEADER)});
                co_return;
            }
            request.Snapshot = std::move(*character);
        }
        const Engine::RequestResult<Response> result(
            Engine::RequestReply([tell](AckResponseCode code, std::span<const uint8_t> bytes) {
                if (code != AckResponseCode::Success) {
                    // The store refused (a name taken, too little gold, a storage held by another), or the service
                    // cannot tell whether the request was done: the byte after the record says which.
                    tell({IsRefusal<Response>(bytes) ? 409 : 500, {}});
                    return;
                }
                if constexpr (std::is_same_v<Response, Engine::EmptyMessage>) {
                    tell({200, "{}"});
                } else {
                    Response response{};
                    Engine::WireReader reader(bytes);
                    reader.Record(response);
                    tell({200, HttpRestClient::WriteJson(response)});
                }
            }));
        const uint64_t replays = StoreReplayCount();
        try {
            co_await (this->*handler)({}, std::move(request), result);
        } catch (const std::exception& failure) {
            Log::Exception(LOG_TAG, failure);
        }
        // A handler that ended without answering, or threw.
        tell({500, {}});
        co_await ForgetCacheAfterReplays(replays);
    }
};

/// Requests from the server's threads, worked on in the frames of the main thread.
class WorkQueue {
public:
    void Push(std::function<void()> work) {
        const std::scoped_lock lock(_mutex);
        _work.push_back(std::move(work));
    }
    bool IsEmpty() {
        const std::scoped_lock lock(_mutex);
        return _work.empty();
    }
    void RunAll() {
        std::deque<std::function<void()>> work;
        {
            const std::scoped_lock lock(_mutex);
            work.swap(_work);
        }
        for (auto& item : work)
            item();
    }

private:
    std::mutex _mutex;
    std::deque<std::function<void()>> _work;
};

struct Options {
    int port = 5757;
    std::string sqliteDbPath = "./database-api.sqlite3";
    std::string certificate;
    std::string privateKey;
    std::string key;
    /// The operations' paths that it does not serve.
    std::vector<std::string> without;
};

class Api {
public:
    explicit Api(Options options)
        : _options(std::move(options)),
          _http(_options.certificate.empty()
                    ? std::make_unique<httplib::Server>()
                    : std::make_unique<httplib::SSLServer>(_options.certificate.c_str(), _options.privateKey.c_str())) {
    }

    ~Api() {
        _http->stop();
        if (_listener.joinable())
            _listener.join();
    }

    /// Opens the store and starts to listen; false, with the reason logged, when it cannot.
    bool Start() {
        DatabaseUserLoginSetup::Install();
        DatabaseNetworkManager::TakeGuildDefaultsFromGame();
        SceneObject* object = World::Create("DatabaseApi");
        World::KeepAcrossScenes(*object);
        auto* sqlite = object->AddComponent<SQLiteDatabase>();
        sqlite->dbPath = _options.sqliteDbPath;
        _database = object->AddComponent<ApiDatabase>();
        _database->databaseOptions = {sqlite};
        try {
            _database->Database()->Store();
        } catch (const std::exception& failure) {
            Log::Error(LOG_TAG, "Cannot open the database: {}", failure.what());
            return false;
        }
        ApiDatabase::ForEachPath([this]<class Request, class Response>(
                                     std::string_view path, ApiDatabase::Handler<Request, Response> handler) {
            if (std::ranges::find(_options.without, path) == _options.without.end())
                Route<Request, Response>(path, handler);
        });
        if (!_http->is_valid() || !_http->bind_to_port("127.0.0.1", _options.port)) {
            Log::Error(LOG_TAG, "Cannot listen on 127.0.0.1:{}", _options.port);
            return false;
        }
        _listener = std::thread([this] { _http->listen_after_bind(); });
        Log::Info(LOG_TAG, "Serving {} on 127.0.0.1:{}", _options.certificate.empty() ? "HTTP" : "HTTPS",
                  _options.port);
        return true;
    }

    /// Each frame, the requests that came since the last.
    Engine::Task<> Work() {
        while (!isStopAsked) {
            co_await Engine::Until([this] { return isStopAsked || !_queue.IsEmpty(); });
            _queue.RunAll();
        }
        Application::Quit();
    }

private:
    template <class Request, class Response>
    void Route(std::string_view path, ApiDatabase::Handler<Request, Response> handler) {
        _http->Post(std::string(BASE_PATH) + std::string(path), [this, handler](const httplib::Request& http,
                                                                                httplib::Response& response) {
            const std::string bearer = "Bearer ";
            const std::string authorization = http.get_header_value("Authorization");
            if (!authorization.starts_with(bearer) ||
                !IsSameKey(std::string_view(authorization).substr(bearer.size()), _options.key)) {
                response.status = 401;
                return;
            }
            auto promise = std::make_shared<std::promise<HttpAnswer>>();
            std::future<HttpAnswer> answer = promise->get_future();
            const std::string operationId = http.get_header_value(std::string(DatabaseApiPath::OPERATION_ID_HEADER));
            // The character's data comes in pieces, in order.
            const std::string dataHeader(DatabaseApiPath::CHARACTER_DATA_HEADER);
            std::pair<std::string, std::string> snapshot{
                {}, http.get_header_value(std::string(DatabaseApiPath::CHARACTER_FENCE_HEADER))};
            for (size_t piece = 0; piece < http.get_header_value_count(dataHeader); ++piece)
                snapshot.first += http.get_header_value(dataHeader, piece);
            _queue.Push([this, handler, body = http.body, operationId, snapshot, promise] {
                _database
                    ->Answer<Request, Response>(handler, body, operationId, snapshot,
                                                [promise](HttpAnswer done) { promise->set_value(std::move(done)); })
                    .TieTo(_database.Get());
            });
            if (answer.wait_for(ANSWER_LIMIT) != std::future_status::ready) {
                response.status = 503;
                return;
            }
            const HttpAnswer done = answer.get();
            response.status = done.status;
            response.set_content(done.body, "application/json");
        });
    }

    Options _options;
    std::unique_ptr<httplib::Server> _http;
    std::thread _listener;
    WorkQueue _queue;
    Ref<ApiDatabase> _database;
};

int Run(std::span<char* const> arguments) {
    Options options;
    for (size_t i = 0; i + 1 < arguments.size(); i += 2) {
        const std::string_view option = arguments[i];
        if (option == "-port")
            options.port = std::stoi(arguments[i + 1]);
        else if (option == "-sqliteDbPath")
            options.sqliteDbPath = arguments[i + 1];
        else if (option == "-certificate")
            options.certificate = arguments[i + 1];
        else if (option == "-privateKey")
            options.privateKey = arguments[i + 1];
        else if (option == "-without")
            options.without.emplace_back(arguments[i + 1]);
        else
            return 2;
    }
    const char* key = std::getenv("ORVANE_DATABASE_API_KEY");
    if (!key || !*key) {
        fmt::print(stderr, "database-api-server: set its key in ORVANE_DATABASE_API_KEY\n");
        return 2;
    }
    options.key = key;
    std::signal(SIGTERM, [](int) { isStopAsked = true; });
    std::signal(SIGINT, [](int) { isStopAsked = true; });
    std::signal(SIGPIPE, SIG_IGN);

    Engine::RegisterEngineTypes();
    RegisterGameTypes();
    RegisterAddons();
    RegisterDatabaseServiceTypes();
    RegisterServerTypes();
    const std::filesystem::path build = Engine::Files::ProgramFolder().parent_path();
    for (const char* folder : {"content", "written-content"}) {
        if (std::filesystem::is_directory(build / folder))
            Assets::MountFolder(build / folder);
    }
    const ScopeExit tidy(ResetGame);
    Api api(options);
    SceneObject* game = Instantiate(*Assets::Load<SceneObject>("settings/game"));
    auto* instance = game->GetComponent<GameInstance>();
    instance->loadHomeScenePreventions["server"] = true;
    instance->onGameDataLoaded.Add([&api] {
        Application::SetFrameCap(1000);
        if (!api.Start()) {
            Application::Quit(EXIT_FAILURE);
            return;
        }
        api.Work();
    });
    return Application::Run();
}

} // namespace
} // namespace Orvane::MMO::Testing

int main(int count, char** arguments) {
    return Orvane::MMO::Testing::Run({arguments + 1, arguments + count});
}
