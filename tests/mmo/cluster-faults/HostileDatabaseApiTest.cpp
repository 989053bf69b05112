// The central server and the map server that its map-spawn server starts, real processes on loopback, with their data
// behind an HTTP database API that answers a login with a hundred megabytes, slowly. The central server refuses the
// answer before it costs it its memory, tells the player that the service is not available, and goes on answering its
// map server meanwhile, which stays in the cluster.

#include "../client/CentralFixture.h"
#include "mmo/servers/config/ServerConfig.h"
#include "support/ServerProcess.h"

#include <httplib.h>

#include <csignal>
#include <fstream>
#include <sstream>

namespace Orvane::MMO::Testing {
namespace {

using Orvane::Testing::ServerProcess;

constexpr const char* CLUSTER_KEY = "cluster-key-of-the-test";
constexpr const char* API_KEY = "database-api-key-of-the-test";
constexpr size_t ANSWER_BYTES = size_t{100} << 20;
/// Slower than the map server's liveness check gives the central server to answer, had it waited for the whole.
constexpr auto CHUNK_PAUSE = std::chrono::milliseconds(250);

/// What the process holds in memory now, in bytes.
int64_t ResidentBytes(pid_t pid) {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stoll(line.substr(6)) * 1024;
        }
    }
    return -1;
}

class HostileDatabaseApi : public Orvane::Testing::EngineTest {
public:
    HostileDatabaseApi() {
        RegisterGameTypes();
        RegisterServerTypes();
        MountShippedContent();
    }
    ~HostileDatabaseApi() override {
        server.reset();
        api.stop();
        ResetGame();
    }

    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
        // A login's answer that never ends within reason; every other operation is answered with an empty record.
        api.Post("/api/validate-user-login", [this](const httplib::Request&, httplib::Response& response) {
            ++logins;
            if (nesting != 0) {
                response.set_content(std::string(nesting, '[') + std::string(nesting, ']'), "application/json");
                return;
            }
            response.set_chunked_content_provider("application/json",
                                                  [sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                                                      if (sent >= ANSWER_BYTES) {
                                                          sink.write("\"}", 2);
                                                          sink.done();
                                                          return true;
                                                      }
                                                      std::string chunk = sent == 0 ? R"({"UserId":")" : "";
                                                      chunk.resize(size_t{1} << 20, 'u');
                                                      sent += chunk.size();
                                                      std::this_thread::sleep_for(CHUNK_PAUSE);
                                                      return sink.write(chunk.data(), chunk.size());
                                                  });
        });
        api.Post(R"(/api/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{}", "application/json");
        });
        const int apiPort = api.bind_to_any_port("127.0.0.1");
        listener = std::jthread([this] { api.listen_after_bind(); });

        const std::filesystem::path folder = ServerProcess::TestFolder("hostile-database-api");
        std::filesystem::create_directories(folder / "Config");
        std::ofstream(folder / "Config" / "serverConfig.json")
            << fmt::format(R"({{"dbApiUrl":"http://127.0.0.1:{}/api/","dbSecretKey":"{}"}})", apiPort, API_KEY);
        centralPort = ServerProcess::FreePort();
        server = std::make_unique<ServerProcess>(ServerProcess::Options{
            .arguments = {"-startCentralServer", "-startMapSpawnServer", "-useCustomDatabaseClient", "-centralPort",
                          std::to_string(centralPort), "-clusterPort", std::to_string(ServerProcess::FreePort()),
                          "-mapSpawnPort", std::to_string(ServerProcess::FreePort()), "-spawnStartPort",
                          std::to_string(ServerProcess::FreePorts(ServerProcess::SPAWNED_PORTS)), "-spawnMaps",
                          CentralFixture::MapIdOf("vale")},
            .environment = {std::string(ServerSecrets::CLUSTER_CONNECT_KEY) + "=" + CLUSTER_KEY},
            .folder = folder});
        server->Start();
    }

    /// Steps in real time until the condition holds, reading what the servers print meanwhile.
    bool Within(double seconds, const std::function<bool()>& condition) {
        return Eventually(
            [&] {
                server->Output();
                return condition();
            },
            seconds);
    }

    size_t Said(std::string_view text) {
        const std::string& output = server->Output();
        size_t count = 0;
        for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
            ++count;
        }
        return count;
    }

    /// Above 0, a login is answered at once with arrays nested that deep.
    std::atomic<size_t> nesting = 0;
    httplib::Server api;
    std::jthread listener;
    std::atomic<int> logins = 0;
    std::unique_ptr<ServerProcess> server;
    int centralPort = 0;
};

TEST_F(HostileDatabaseApi, AHundredMegabyteAnswerIsRefusedAndNoMapServerLeaves) {
    const std::string registered = "MapServer registered for";
    ASSERT_TRUE(Within(90, [&] { return Said(registered) > 0; })) << server->Output();
    auto* central = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
    ASSERT_TRUE(Within(60, [&] {
        if (!central->IsClient())
            central->StartClient("127.0.0.1", centralPort);
        return central->IsClientConnected();
    }));
    const int64_t atRest = ResidentBytes(server->Pid());
    ASSERT_GT(atRest, 0);

    // The answer may come after the test has given up on it.
    const auto login = std::make_shared<std::optional<ResponseUserLoginMessage>>();
    int64_t most = atRest;
    central->RequestUserLogin("ada", "secret",
                              [login](const Engine::ResponseContext&, Engine::AckResponseCode,
                                      const ResponseUserLoginMessage& response) { *login = response; });
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Within(30, [&] {
        most = std::max(most, ResidentBytes(server->Pid()));
        return login->has_value();
    }));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(logins, 1);
    EXPECT_EQ((*login)->message, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    EXPECT_TRUE((*login)->userId.empty());
    // The cut comes at the limit, long before the whole answer would have come.
    EXPECT_LT(seconds, 10);
    EXPECT_LT(most - atRest, int64_t{200} << 20) << "at rest " << atRest << " bytes, at most " << most;

    // Long enough for the map server to have asked twice whether its central server lives, and to have given up.
    (void)Within(2 * (ClusterClient::RETRY_SECONDS + ClusterClient::PROBE_TIMEOUT_MILLISECONDS / 1000.0),
                 [] { return false; });
    const std::string& output = server->Output();
    EXPECT_EQ(Said(registered), 1u) << output;
    EXPECT_EQ(Said("Lost the central server"), 0u) << output;
    EXPECT_EQ(Said("no longer answers"), 0u) << output;
    EXPECT_EQ(Said("\" left"), 0u) << output;
    EXPECT_EQ(Said("Cannot ValidateUserLoginAsync status: 0"), 1u) << output;
    EXPECT_EQ(Said("got no whole answer: The answer is longer than the limit of 8388608 bytes"), 1u) << output;
    // Every line of the log stays short.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LT(line.size(), 2000u) << line.substr(0, 200);
    }
}

TEST_F(HostileDatabaseApi, AnAnswerNestedFarTooDeepIsRefusedWithOneLineAndTheServerGoesOnServing) {
    const std::string registered = "MapServer registered for";
    ASSERT_TRUE(Within(90, [&] { return Said(registered) > 0; })) << server->Output();
    auto* central = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
    ASSERT_TRUE(Within(60, [&] {
        if (!central->IsClient())
            central->StartClient("127.0.0.1", centralPort);
        return central->IsClientConnected();
    }));
    // 300 KB, and 7 MB under the cap of an answer.
    int tries = 0;
    for (const size_t levels : {size_t{150'000}, size_t{3'500'000}}) {
        SCOPED_TRACE(levels);
        nesting = levels;
        ++tries;
        const auto login = std::make_shared<std::optional<ResponseUserLoginMessage>>();
        central->RequestUserLogin("ada", "secret",
                                  [login](const Engine::ResponseContext&, Engine::AckResponseCode,
                                          const ResponseUserLoginMessage& response) { *login = response; });
        ASSERT_TRUE(Within(30, [&] { return login->has_value(); })) << server->Output();
        EXPECT_TRUE((*login)->userId.empty());
        EXPECT_NE((*login)->message, UITextKeys::NONE);
        EXPECT_EQ(logins, tries);
        EXPECT_TRUE(server->IsRunning());
        EXPECT_EQ(Said("nested more than 64 levels deep"), static_cast<size_t>(tries)) << server->Output();
        EXPECT_EQ(Said("Cannot ValidateUserLoginAsync status: 200"), static_cast<size_t>(tries));
    }
    // It still answers, and its map server is still in the cluster.
    EXPECT_EQ(CentralFixture::Characters(*central).message, UITextKeys::UI_ERROR_NOT_LOGGED_IN);
    EXPECT_TRUE(server->IsRunning());
    EXPECT_EQ(Said(registered), 1u);
    EXPECT_EQ(Said("Lost the central server"), 0u);
    std::istringstream lines(server->Output());
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LT(line.size(), 2000u) << line.substr(0, 200);
    }
}

} // namespace
} // namespace Orvane::MMO::Testing
