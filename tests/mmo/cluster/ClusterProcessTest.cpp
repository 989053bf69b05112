#include "mmo/client/CentralFixture.h"
#include "mmo/cluster-peer/ScriptedMapServer.h"

#include "engine/base/Files.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Orvane::MMO::Testing {
namespace {

/// One program of the cluster, started in the test's folder and stopped with it.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& folder, std::string name, std::vector<std::string> arguments,
                  std::vector<std::string> environment)
        : _name(std::move(name)) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables(environment);
        for (char** variable = environ; *variable; ++variable) {
            variables.emplace_back(*variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        const std::string log = (folder / (_name + ".out")).string();
        _pid = fork();
        if (_pid == 0) {
            if (chdir(folder.c_str()) != 0) {
                _exit(126);
            }
            const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
    }
    ~ServerProcess() { Stop(SIGTERM); }

    pid_t Pid() const { return _pid; }
    /// Ends it with the signal and waits for it.
    void Stop(int signal) {
        if (_pid <= 0) {
            return;
        }
        kill(_pid, signal);
        for (int i = 0; i < 1000 && waitpid(_pid, nullptr, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (waitpid(_pid, nullptr, WNOHANG) == 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        _pid = 0;
    }

private:
    std::string _name;
    pid_t _pid = 0;
};

class ClusterProcesses : public CentralFixture {
protected:
    std::filesystem::path folder;
    int base = 0;
    std::vector<std::string> environment = {"ORVANE_CLUSTER_CONNECT_KEY=cluster-of-the-test",
                                            "ORVANE_DATABASE_CONNECT_KEY=database-of-the-test"};

    void SetUp() override {
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
        folder = DataFolder() / "cluster";
        std::filesystem::create_directories(folder);
        base = 30000 + static_cast<int>(getpid() % 1000) * 20;
    }

    static std::string Program(std::string_view name) { return (Engine::Files::ProgramFolder() / name).string(); }
    int CentralPort() const { return base; }
    int ClusterPort() const { return base + 1; }
    int SpawnPort() const { return base + 2; }
    int DatabasePort() const { return base + 3; }
    int MapPort() const { return base + 10; }

    std::unique_ptr<ServerProcess> Start(std::string name, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), Program("orvane-server"));
        for (const std::string& option : std::vector<std::string>{
                 "-centralPort", std::to_string(CentralPort()), "-clusterPort", std::to_string(ClusterPort()),
                 "-mapSpawnPort", std::to_string(SpawnPort()), "-databaseManagerPort", std::to_string(DatabasePort()),
                 "-spawnStartPort", std::to_string(MapPort())}) {
            arguments.push_back(option);
        }
        return std::make_unique<ServerProcess>(folder, std::move(name), std::move(arguments), environment);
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
        EXPECT_TRUE(client->StartClient("127.0.0.1", CentralPort()));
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
    const auto database = Start("database", {"-startDatabaseServer"});
    auto central = Start("central", {"-startCentralServer"});
    const auto spawner = Start("spawner", {"-startMapSpawnServer", "-spawnExePath", Program("scripted-map-server"),
                                           "-spawnMaps", vale + "|" + hollow});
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
    EXPECT_TRUE(selected.networkPort == MapPort() || selected.networkPort == MapPort() + 1);
    EXPECT_FALSE(selected.sceneName.empty());

    // A second login of the account ends the first session, after telling it why.
    std::optional<UITextKeys> reason;
    first->onClientDisconnected.Add(
        [&](Engine::DisconnectReason, Engine::SocketError, UITextKeys message) { reason = message; });
    CentralNetworkManager* second = ConnectTo();
    EXPECT_EQ(LogIn(*second, "alice", "secret123").message, UITextKeys::UI_ERROR_ALREADY_LOGGED_IN);
    ASSERT_TRUE(Eventually([&] { return reason.has_value(); }));
    EXPECT_EQ(*reason, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    const ResponseUserLoginMessage again = LogIn(*second, "alice", "secret123");
    ASSERT_EQ(again.message, UITextKeys::NONE);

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
    central->Stop(SIGKILL);
    central = Start("central", {"-startCentralServer"});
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
