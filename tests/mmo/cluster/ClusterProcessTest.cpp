#include "mmo/client/CentralFixture.h"
#include "mmo/cluster-peer/ScriptedMapServer.h"
#include "support/HeldPort.h"
#include "support/ServerProcess.h"

#include "engine/base/Files.h"
#include "gamedata/GameInstance.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

namespace Orvane::MMO::Testing {
namespace {

// A refused server gives up within this long of its start, the loading of the game's data included, which takes a few
// times longer under the sanitizers.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_TEST_SANITIZED 1
#endif
#endif
// Every map's server has registered within this long of the map-spawn server's start, likewise.
#if defined(ORVANE_TEST_SANITIZED) || defined(__SANITIZE_ADDRESS__)
constexpr std::chrono::seconds REFUSED_SERVER_ENDS_WITHIN{60};
constexpr std::chrono::seconds MAPS_REGISTER_WITHIN{60};
#else
constexpr std::chrono::seconds REFUSED_SERVER_ENDS_WITHIN{30};
constexpr std::chrono::seconds MAPS_REGISTER_WITHIN{30};
#endif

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

TEST_F(ClusterProcesses, AServerRefusedForItsKeySaysSoAndStopsWithAFailureAndTheRefusingServerCountsItsTries) {
    const auto database = Start({"-startDatabaseServer"});
    const auto central = Start({"-startCentralServer"});
    ASSERT_TRUE(central->WaitFor("Serving players", 60)) << central->Output();
    const auto portOf = [&](std::string_view option) {
        return ports[std::ranges::find(ports, option) - ports.begin() + 1];
    };
    const std::string databasePort = portOf("-databaseManagerPort");
    const std::string clusterPort = portOf("-clusterPort");
    const std::vector<std::string> wrongDatabaseKey = {"ORVANE_CLUSTER_CONNECT_KEY=cluster-of-the-test",
                                                       "ORVANE_DATABASE_CONNECT_KEY=another"};
    const std::vector<std::string> wrongClusterKey = {"ORVANE_CLUSTER_CONNECT_KEY=another",
                                                      "ORVANE_DATABASE_CONNECT_KEY=database-of-the-test"};
    // Each names where the operator gives the key.
    const std::string databaseRefusal = "The database service at 127.0.0.1:" + databasePort +
                                        " refused this server: their connect keys differ (ORVANE_DATABASE_CONNECT_KEY, "
                                        "or databaseConnectKey of the configuration file";
    const std::string centralRefusal = "The central server at 127.0.0.1:" + clusterPort +
                                       " refused this server: their cluster connect keys differ "
                                       "(ORVANE_CLUSTER_CONNECT_KEY, or clusterConnectKey of the configuration file)";

    const struct {
        std::string name;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::string refusal;
        std::string forGood;
    } cases[] = {
        {"map server, database key",
         {"-startMapServer", "-mapId", MapIdOf("vale"), "-mapPort", std::to_string(mapPort)},
         wrongDatabaseKey,
         databaseRefusal,
         "The database service at 127.0.0.1:" + databasePort + " has refused this server 10 times in a row"},
        {"map server, cluster key",
         {"-startMapServer", "-mapId", MapIdOf("vale"), "-mapPort", std::to_string(mapPort + 1)},
         wrongClusterKey,
         centralRefusal,
         "The central server at 127.0.0.1:" + clusterPort + " has refused this server 10 times in a row"},
        {"central server, database key",
         {"-startCentralServer", "-centralPort", std::to_string(Orvane::Testing::ServerProcess::FreePort()),
          "-clusterPort", std::to_string(Orvane::Testing::ServerProcess::FreePort())},
         wrongDatabaseKey,
         databaseRefusal,
         "The database service at 127.0.0.1:" + databasePort + " has refused this server 10 times in a row"},
        {"map-spawn server, cluster key",
         {"-startMapSpawnServer", "-mapSpawnPort", std::to_string(Orvane::Testing::ServerProcess::FreePort()),
          "-spawnStartPort", std::to_string(mapPort + 2), "-spawnMaps", MapIdOf("vale")},
         wrongClusterKey,
         centralRefusal,
         "The central server at 127.0.0.1:" + clusterPort + " has refused this server 10 times in a row"},
    };
    // Side by side, each in a folder of its own; what none of them names is the cluster's.
    std::vector<std::unique_ptr<Orvane::Testing::ServerProcess>> refused;
    for (const auto& refusedCase : cases) {
        std::vector<std::string> arguments = refusedCase.arguments;
        for (const char* option : {"-databaseManagerPort", "-clusterPort"}) {
            if (std::ranges::find(arguments, option) == arguments.end()) {
                arguments.insert(arguments.end(), {option, portOf(option)});
            }
        }
        refused.push_back(std::make_unique<Orvane::Testing::ServerProcess>(
            Orvane::Testing::ServerProcess::Options{.arguments = arguments,
                                                    .environment = refusedCase.environment,
                                                    .folder = folder / ("refused-" + std::to_string(refused.size()))}));
        refused.back()->Start();
    }
    const auto started = std::chrono::steady_clock::now();
    for (size_t index = 0; index < std::size(cases); ++index) {
        const auto& [name, arguments, keys, refusal, forGood] = cases[index];
        Orvane::Testing::ServerProcess& server = *refused[index];
        SCOPED_TRACE(name);
        // It says so at once, once, and again as it gives up after its tenth try, a second after each.
        EXPECT_TRUE(server.WaitFor(refusal, 60)) << server.Output();
        EXPECT_TRUE(server.WaitFor(forGood, 60)) << server.Output();
        EXPECT_FALSE(server.WaitFor("the server that never prints this", 30)) << server.Output();
        EXPECT_FALSE(server.IsRunning());
        EXPECT_EQ(server.ExitCode(), EXIT_FAILURE) << server.Output();
        EXPECT_EQ(server.Printed(refusal), 1u) << server.Output();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, REFUSED_SERVER_ENDS_WITHIN);
    // The servers that refused them name where the tries came from, and count them once an interval rather than
    // write a line for each.
    for (Orvane::Testing::ServerProcess* refuser : {database.get(), central.get()}) {
        EXPECT_TRUE(
            refuser->WaitFor("connections from 127.0.0.1 within 10 s: its connect key is not this server's", 30))
            << refuser->Output();
        EXPECT_EQ(refuser->Printed("Refused a connection from 127.0.0.1: its connect key is not this server's"), 1u)
            << refuser->Output();
        EXPECT_EQ(refuser->Printed("Refused connection"), 0u) << refuser->Output();
    }
}

TEST_F(ClusterProcesses, AMapPortThatAnotherProgramHoldsIsPassedByWithItsReasonAndEveryMapRegistersWithin30Seconds) {
    // Another program has the first port of the map servers' range before the map-spawn server starts them.
    const Orvane::Testing::HeldPort held(mapPort);
    const auto database = Start({"-startDatabaseServer"});
    const auto central = Start({"-startCentralServer"});
    ASSERT_TRUE(central->WaitFor("Serving players", 60)) << central->Output();
    const auto started = std::chrono::steady_clock::now();
    const auto spawner = Start({"-startMapSpawnServer"});

    ASSERT_FALSE(GameInstance::MapInfos.empty());
    for (const auto& [mapId, mapInfo] : GameInstance::MapInfos) {
        const std::chrono::duration<double> left = MAPS_REGISTER_WITHIN - (std::chrono::steady_clock::now() - started);
        EXPECT_TRUE(
            central->WaitFor(fmt::format("MapServer registered for \"{}\"", mapId), std::max(left.count(), 0.0)))
            << mapId << "\n"
            << central->Output() << spawner->Output();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, MAPS_REGISTER_WITHIN);
    const std::string portAndReason =
        fmt::format("port {}, which cannot be had ({})", mapPort, std::strerror(EADDRINUSE));
    EXPECT_EQ(spawner->Printed(portAndReason), 1u) << spawner->Output();
    EXPECT_EQ(central->Printed(fmt::format("at 127.0.0.1:{}\n", mapPort)), 0u) << central->Output();
    // No map server was sent to it, and none ended.
    EXPECT_EQ(spawner->Printed("Cannot listen"), 0u) << spawner->Output();
    EXPECT_EQ(spawner->Printed("ended ("), 0u) << spawner->Output();
}

TEST_F(ClusterProcesses, ACentralServerWhosePortOrClusterPortIsHeldSaysWhichAndWhyAndStopsWithAFailure) {
    const auto database = Start({"-startDatabaseServer"});
    const auto portOf = [&](std::string_view option) {
        return std::stoi(ports[std::ranges::find(ports, option) - ports.begin() + 1]);
    };
    const int clusterPort = portOf("-clusterPort");
    const std::string inUse = std::strerror(EADDRINUSE);
    const struct {
        int held;
        std::string said;
    } cases[] = {
        {centralPort, fmt::format("Cannot listen on port {} and cluster port {}: port {} cannot be had ({})",
                                  centralPort, clusterPort, centralPort, inUse)},
        {clusterPort, fmt::format("Cannot listen on port {} and cluster port {}: cluster port {} cannot be had ({})",
                                  centralPort, clusterPort, clusterPort, inUse)},
    };
    for (const auto& [port, said] : cases) {
        SCOPED_TRACE(said);
        const Orvane::Testing::HeldPort held(port);
        const auto central = Start({"-startCentralServer"});
        EXPECT_TRUE(central->WaitFor(said, 60)) << central->Output();
        // It ends as it waits for a line that it never prints.
        EXPECT_FALSE(central->WaitFor("a line that no server prints", 30)) << central->Output();
        EXPECT_FALSE(central->IsRunning());
        EXPECT_EQ(central->ExitCode(), EXIT_FAILURE) << central->Output();
    }
}

TEST_F(ClusterProcesses, AnOrderlyStopOfTheCentralServerIsNoWarningOnItsMapServers) {
    const auto database = Start({"-startDatabaseServer"});
    auto central = Start({"-startCentralServer"});
    ASSERT_TRUE(central->WaitFor("Serving players", 60)) << central->Output();
    const auto map = Start({"-startMapServer", "-mapId", MapIdOf("vale"), "-mapPort", std::to_string(mapPort)});
    ASSERT_TRUE(map->WaitFor("Registered at the central server", 60)) << map->Output();

    EXPECT_EQ(central->Stop(), 0) << central->Output();
    EXPECT_TRUE(map->WaitFor("The central server has stopped", 5)) << map->Output();
    central->Start();
    // It joins again when the central server is back.
    const auto registrations = [&] {
        const std::string& output = map->Output();
        size_t count = 0;
        for (size_t at = output.find("Registered at the central server"); at != std::string::npos;
             at = output.find("Registered at the central server", at + 1)) {
            ++count;
        }
        return count;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (registrations() < 2 && std::chrono::steady_clock::now() < deadline) {
        map->WaitFor("no such line", 0.2);
    }
    EXPECT_EQ(registrations(), 2u) << map->Output();
    EXPECT_EQ(map->Stop(), 0) << map->Output();
    EXPECT_THAT(map->Output(), testing::Not(testing::HasSubstr("Lost the central server")));
    EXPECT_THAT(map->Output(), testing::Not(testing::HasSubstr(" warning ")));
}

TEST_F(ClusterProcesses, AProcessThatServesNoMapSleepsBetweenItsFramesWhileIdle) {
    // The database service with the central server, as the local cluster runs them: at the frame cap it would run
    // a thousand frames a second; sleeping, it wakes for its ticks, 20 a second, and the odd datagram.
    auto process = Start({"-startDatabaseServer", "-startCentralServer"});
    ASSERT_TRUE(process->WaitFor("Serving players", 60)) << process->Output();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(process->Stop(), 0) << process->Output();
    const std::string& output = process->Output();
    const size_t figures = output.find("Load figures: seconds=");
    ASSERT_NE(figures, std::string::npos) << output;
    std::istringstream line(output.substr(figures + std::string_view("Load figures: seconds=").size()));
    double seconds = 0;
    int64_t frames = 0;
    line >> seconds;
    line.ignore(std::numeric_limits<std::streamsize>::max(), '=');
    line >> frames;
    ASSERT_GT(seconds, 1.5) << output;
    EXPECT_LT(static_cast<double>(frames) / seconds, 150) << output;
}

} // namespace
} // namespace Orvane::MMO::Testing
