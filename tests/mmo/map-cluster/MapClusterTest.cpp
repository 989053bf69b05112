#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../client/CentralFixture.h"
#include "engine/net/NetGameManager.h"
#include "mmo/servers/map/MapServerMessages.h"

#include <filesystem>

extern char** environ;

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;
namespace fs = std::filesystem;

/// orvane-server with these options in its own folder, where its databases and settings stay between runs.
class ServerProcess {
public:
    ServerProcess(const fs::path& folder, std::vector<std::string> options, const std::vector<std::string>& secrets) {
        std::vector<std::string> arguments{ORVANE_SERVER_PROGRAM};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment(secrets);
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        const std::string log = (folder / "server.log").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        EXPECT_EQ(posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;

    /// Asks it to end as an operator would, and waits until it has.
    void Stop() {
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
    }

private:
    pid_t _pid = 0;
};

/// A player's connection to a map server that speaks only the entering: it sends its login as the game does, and
/// keeps the answers.
struct MapVisit {
    Engine::NetClient client;
    std::optional<AckResponseCode> entered;
    std::optional<AckResponseCode> ready;

    MapVisit() {
        // What every game manager asks unless its scene sets another.
        client.connectKey = "Orvane";
        client.RegisterResponse(Engine::NetGameManager::ENTER_GAME);
        client.RegisterResponse(Engine::NetGameManager::CLIENT_READY);
    }

    void Enter(const std::string& address, int port, MapEnterGameData login) {
        ASSERT_TRUE(client.Start(address, static_cast<uint16_t>(port)));
        ASSERT_TRUE(Eventually(
            [&] {
                client.Update();
                client.Flush();
                return client.IsConnected();
            },
            20));
        const auto writeLogin = [login](Engine::WireWriter& writer) { writer.Record(login); };
        client.SendRequest(Engine::NetGameManager::ENTER_GAME, {},
                           [this, writeLogin](const Engine::ResponseContext&, AckResponseCode code,
                                              const Engine::EnterGameResponse& scene) {
                               entered = code;
                               if (code == AckResponseCode::Success) {
                                   client.SendRequest(Engine::NetGameManager::CLIENT_READY,
                                                      {.sceneNumber = scene.sceneNumber},
                                                      [this](const Engine::ResponseContext&, AckResponseCode readiness,
                                                             const Engine::EmptyMessage&) { ready = readiness; },
                                                      {.extra = writeLogin});
                               }
                           },
                           {.extra = writeLogin});
        ASSERT_TRUE(Eventually(
            [&] {
                client.Update();
                client.Flush();
                return ready.has_value() || (entered && entered != AckResponseCode::Success);
            },
            60));
    }

    void Leave() { client.Stop(); }
};

class MapCluster : public EngineTest {
public:
    MapCluster() {
        RegisterGameTypes();
        RegisterServerTypes();
        MountShippedContent();
    }
    ~MapCluster() override { ResetGame(); }

    void SetUp() override {
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
        folder = fs::temp_directory_path() / fmt::format("orvane-map-cluster-{}", getpid());
        fs::remove_all(folder);
        fs::create_directories(folder);
        base = 21000 + static_cast<int>(getpid() % 400) * 10;
    }
    void TearDown() override {
        StopAll();
        if (!HasFailure())
            fs::remove_all(folder);
    }

    void StartAll() {
        const std::vector<std::string> secrets{"ORVANE_CLUSTER_CONNECT_KEY=cluster-key-of-the-test",
                                               "ORVANE_DATABASE_CONNECT_KEY=database-key-of-the-test"};
        const std::string database = std::to_string(base);
        servers.push_back(std::make_unique<ServerProcess>(
            folder, std::vector<std::string>{"-startDatabaseServer", "-databaseManagerPort", database}, secrets));
        servers.push_back(std::make_unique<ServerProcess>(
            folder,
            std::vector<std::string>{"-startCentralServer", "-startMapSpawnServer", "-databaseManagerPort", database,
                                     "-centralPort", std::to_string(base + 1), "-clusterPort", std::to_string(base + 2),
                                     "-mapSpawnPort", std::to_string(base + 3), "-spawnStartPort",
                                     std::to_string(base + 5)},
            secrets));
    }
    void StopAll() {
        // The central server and the map-spawn server first, which take their map servers with them.
        while (!servers.empty()) {
            servers.pop_back();
        }
    }

    CentralNetworkManager* Connect() {
        auto* client = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        EXPECT_TRUE(Eventually(
            [&] {
                if (!client->IsClient())
                    client->StartClient("127.0.0.1", base + 1);
                return client->IsClientConnected();
            },
            60));
        return client;
    }

    /// Once the character's map server has joined the cluster.
    ResponseSelectCharacterMessage SelectWhenServed(CentralNetworkManager& player, const std::string& characterId) {
        ResponseSelectCharacterMessage selected;
        EXPECT_TRUE(Eventually(
            [&] {
                selected = CentralFixture::Select(player, characterId);
                return selected.message != UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY;
            },
            60));
        return selected;
    }

    fs::path folder;
    int base = 0;
    std::vector<std::unique_ptr<ServerProcess>> servers;
};

TEST_F(MapCluster, APlayerEntersAMapServerWithTheLoginOfTheCentralServerAndFindsTheCharacterAfterARestart) {
    StartAll();
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(CentralFixture::Register(*player, "alice", "secret"), UITextKeys::NONE);
    ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "alice", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    ASSERT_EQ(CentralFixture::Create(*player, "Hero"), UITextKeys::NONE);
    const ResponseCharactersMessage list = CentralFixture::Characters(*player);
    ASSERT_EQ(list.characters.size(), 1u);
    const PlayerCharacterDataPtr hero = list.characters[0];
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, hero->Id());
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    EXPECT_EQ(selected.sceneName, hero->CurrentMapName());

    // A made-up token gets no further than the door.
    MapVisit forger;
    forger.Enter(selected.networkAddress, selected.networkPort,
                 {.userId = login.userId, .userToken = "not-the-token", .selectedCharacterId = hero->Id()});
    EXPECT_EQ(forger.entered, AckResponseCode::Error);

    MapVisit visit;
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = hero->Id()};
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(visit.entered, AckResponseCode::Success);
    EXPECT_EQ(visit.ready, AckResponseCode::Success);
    // The same user a second time, while the first plays.
    MapVisit twin;
    twin.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(twin.ready, AckResponseCode::Error);

    // Leaving keeps the login, and a return waits for the character's last save.
    visit.Leave();
    EXPECT_EQ(CentralFixture::Validate(*player, login.userId, login.accessToken).message, UITextKeys::NONE);
    MapVisit back;
    back.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(back.ready, AckResponseCode::Success);
    back.Leave();

    // Every process again, on the same databases.
    Engine::Destroy(&player->Owner());
    Step();
    StopAll();
    StartAll();
    player = Connect();
    login = CentralFixture::LogIn(*player, "alice", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    const ResponseCharactersMessage again = CentralFixture::Characters(*player);
    ASSERT_EQ(again.characters.size(), 1u);
    EXPECT_EQ(again.characters[0]->Id(), hero->Id());
    EXPECT_EQ(again.characters[0]->CharacterName(), "Hero");
    EXPECT_EQ(again.characters[0]->CurrentMapName(), hero->CurrentMapName());
    const ResponseSelectCharacterMessage reselected = SelectWhenServed(*player, hero->Id());
    ASSERT_EQ(reselected.message, UITextKeys::NONE);
    MapVisit returning;
    returning.Enter(reselected.networkAddress, reselected.networkPort,
                    {.userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = hero->Id()});
    EXPECT_EQ(returning.ready, AckResponseCode::Success);
}

} // namespace
} // namespace Orvane::MMO::Testing
