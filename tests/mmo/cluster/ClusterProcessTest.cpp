#include "mmo/client/CentralFixture.h"
#include "mmo/cluster-peer/ScriptedMapServer.h"
#include "support/ServerProcess.h"

#include "engine/base/Files.h"

#include <csignal>
#include <fstream>

namespace Orvane::MMO::Testing {
namespace {

class ClusterProcesses : public CentralFixture {
protected:
    std::filesystem::path folder;
    std::vector<std::string> environment = {"ORVANE_CLUSTER_CONNECT_KEY=cluster-of-the-test",
                                            "ORVANE_DATABASE_CONNECT_KEY=database-of-the-test"};
    std::vector<std::string> ports;
    int centralPort = 0;
    int mapPort = 0;

    void SetUp() override {
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
        folder = Orvane::Testing::ServerProcess::TestFolder("cluster");
        centralPort = Orvane::Testing::ServerProcess::FreePort();
        // Map servers take the ports from this one up.
        mapPort = Orvane::Testing::ServerProcess::FreePorts(Orvane::Testing::ServerProcess::SPAWNED_PORTS);
        for (const char* option : {"-clusterPort", "-mapSpawnPort", "-databaseManagerPort"}) {
            ports.insert(ports.end(), {option, std::to_string(Orvane::Testing::ServerProcess::FreePort())});
        }
        ports.insert(ports.end(),
                     {"-centralPort", std::to_string(centralPort), "-spawnStartPort", std::to_string(mapPort)});
    }

    static std::string Program(std::string_view name) { return (Engine::Files::ProgramFolder() / name).string(); }

    std::unique_ptr<Orvane::Testing::ServerProcess> Start(std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), ports.begin(), ports.end());
        auto process = std::make_unique<Orvane::Testing::ServerProcess>(Orvane::Testing::ServerProcess::Options{
            .arguments = std::move(arguments), .environment = environment, .folder = folder});
        process->Start();
        return process;
    }

    /// The lines of a scripted map server's log that begin with the words.
    std::vector<std::string> Noted(const std::string& mapId, std::string_view words) const {
        std::vector<std::string> lines;
        std::ifstream file(folder / (mapId + ".log"));
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with(words)) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    static pid_t PidOf(const std::string& line) { return std::stoi(line.substr(line.rfind(' ') + 1)); }

    CentralNetworkManager* ConnectTo() {
        auto* client = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        EXPECT_TRUE(client->StartClient("127.0.0.1", centralPort));
        EXPECT_TRUE(Eventually([&] { return client->IsClientConnected(); }, 30));
        return client;
    }

    bool Enter(int port, const std::string& userId, const std::string& token, const std::string& characterId) {
        Engine::NetClient map;
        map.connectKey = SCRIPTED_MAP_KEY;
        map.RegisterResponse(ENTER_MAP);
        map.Start("127.0.0.1", static_cast<uint16_t>(port));
        std::optional<Engine::AckResponseCode> entered;
        const bool connected = Eventually([&] {
            map.Update();
            map.Flush();
            return map.IsConnected();
        });
        map.SendRequest(ENTER_MAP, {.userId = userId, .accessToken = token, .characterId = characterId},
                        [&](const auto&, Engine::AckResponseCode code, const auto&) { entered = code; });
        return connected && Eventually([&] {
                   map.Update();
                   map.Flush();
                   return entered.has_value();
               }) &&
               *entered == Engine::AckResponseCode::Success;
    }
};

TEST_F(ClusterProcesses, PlayersLogInAndEnterMapsThatComeBackAfterCrashesOfTheirsAndOfTheCentralServer) {
    const std::string vale = MapIdOf("vale");
    const std::string hollow = MapIdOf("hollow");
    const auto database = Start({"-startDatabaseServer"});
    auto central = Start({"-startCentralServer"});
    const auto spawner = Start(
        {"-startMapSpawnServer", "-spawnExePath", Program("scripted-map-server"), "-spawnMaps", vale + "|" + hollow});
    ASSERT_TRUE(
        Eventually([&] { return !Noted(vale, "registered 0").empty() && !Noted(hollow, "registered 0").empty(); }, 60));

    // Register, log in, make a character and choose it.
    CentralNetworkManager* first = ConnectTo();
    ASSERT_EQ(Register(*first, "alice", "secret123"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = LogIn(*first, "alice", "secret123");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    ASSERT_EQ(Create(*first, "Hero"), UITextKeys::NONE);
    const ResponseCharactersMessage list = Characters(*first);
    ASSERT_EQ(list.characters.size(), 1u);
    const std::string heroId = list.characters[0]->Id();
    const ResponseSelectCharacterMessage selected = Select(*first, heroId);
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    EXPECT_TRUE(selected.networkPort == mapPort || selected.networkPort == mapPort + 1);
    EXPECT_FALSE(selected.sceneName.empty());

    // A second login of the account gets in and ends the first session, after telling it why.
    std::optional<UITextKeys> reason;
    first->onClientDisconnected.Add(
        [&](Engine::DisconnectReason, Engine::SocketError, UITextKeys message) { reason = message; });
    CentralNetworkManager* second = ConnectTo();
    const ResponseUserLoginMessage again = LogIn(*second, "alice", "secret123");
    ASSERT_EQ(again.message, UITextKeys::NONE);
    ASSERT_TRUE(Eventually([&] { return reason.has_value(); }));
    EXPECT_EQ(*reason, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);

    // Into the map; the central connection closes, and the token brings the player back.
    const ResponseSelectCharacterMessage chosen = Select(*second, heroId);
    ASSERT_EQ(chosen.message, UITextKeys::NONE);
    ASSERT_TRUE(Enter(chosen.networkPort, again.userId, again.accessToken, heroId));
    second->StopClient();
    CentralNetworkManager* back = ConnectTo();
    ASSERT_TRUE(Eventually([&] {
        return Validate(*back, again.userId, again.accessToken).message == UITextKeys::NONE &&
               Select(*back, heroId).message == UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER;
    }));
    back->StopClient();

    // The central server crashes and comes back: the maps register again and tell it who is on them.
    central->Kill();
    central->Start();
    ASSERT_TRUE(Eventually(
        [&] { return Noted(vale, "registered 0").size() >= 2 && Noted(hollow, "registered 0").size() >= 2; }, 60));
    CentralNetworkManager* returning = ConnectTo();
    ASSERT_TRUE(Eventually(
        [&] {
            return Validate(*returning, again.userId, again.accessToken).message == UITextKeys::NONE &&
                   Select(*returning, heroId).message == UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER;
        },
        30));

    // A map server killed outright is started again, and joins again.
    const std::vector<std::string> started = Noted(vale, "started");
    ASSERT_FALSE(started.empty());
    const pid_t killed = PidOf(started.back());
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    ASSERT_TRUE(Eventually(
        [&] {
            const std::vector<std::string> registered = Noted(vale, "registered 0");
            return !registered.empty() && PidOf(registered.back()) != killed;
        },
        30));
    EXPECT_EQ(Noted(vale, "started").size(), started.size() + 1);
    EXPECT_EQ(Noted(hollow, "started").size(), 1u);
    TakeWarnings();
}

} // namespace
} // namespace Orvane::MMO::Testing
