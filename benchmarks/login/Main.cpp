// The central server's logins on loopback: a database service in a process of its own, a central server in another
// that may use one core, and players here that log in with passwords and then validate their tokens, as many at once
// as the central server takes. Prints name: value lines. The players come from loopback addresses of their own, 16 to
// each, as players from many homes would: the central server takes only so many newcomers from one address.

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "engine/EngineTypes.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "mmo/servers/ServerTypes.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "support/ServerProcess.h"

// Run starts a database and a central server as child processes, then connects and registers its
// players and times a few lone requests before the two measured phases. All the players live in
// this one process and thread, and nothing moves unless StepUntil or Drive keeps calling
// World::Step. The password phase must come before the token phase, because it stores the user id
// and token that the validations send. A single failure counter runs through registration and both
// phases, and the phases start only while it is zero.
extern char** environ;

namespace Orvane::Bench {
namespace {

using Clock = std::chrono::steady_clock;
using MMO::CentralNetworkManager;

const int PLAYERS = std::getenv("BENCH_LOGIN_PLAYERS") ? std::atoi(std::getenv("BENCH_LOGIN_PLAYERS")) : 32;
constexpr double PASSWORD_SECONDS = 10;
constexpr double TOKEN_SECONDS = 10;
/// Fewer than the central server's default of newcomers from one address.
constexpr int PLAYERS_PER_ADDRESS = 16;

// Forks and runs the server program with its working folder and its output in the given folder. A
// negative core leaves it free to run anywhere. The caller gets the pid at once, whether or not
// the program could be run, so a failed start shows only later, when the players cannot connect.
pid_t StartServer(const std::filesystem::path& folder, const std::string& name, std::vector<std::string> arguments,
                  int core) {
    arguments.insert(arguments.begin(), (Engine::Files::ProgramFolder() / "orvane-server").string());
    // The pointers are taken only once the list of strings is complete, as a later insertion could
    // move the strings and leave the pointers dangling. The same holds for the environment below.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // These come before the inherited variables because getenv in glibc returns the first match,
    // so the benchmark's keys win over any of the same name in the caller's shell.
    std::vector<std::string> variables = {"ORVANE_CLUSTER_CONNECT_KEY=bench-cluster",
                                          "ORVANE_DATABASE_CONNECT_KEY=bench-database"};
    for (char** variable = environ; *variable; ++variable) {
        variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const std::string log = (folder / (name + ".out")).string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (core >= 0) {
            cpu_set_t cores;
            CPU_ZERO(&cores);
            CPU_SET(core, &cores);
            // The mask survives execve and is inherited by threads, so it binds the whole server
            // and not just this moment of the child.
            sched_setaffinity(0, sizeof cores, &cores);
        }
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve failed. Unlike exit, _exit neither runs the parent's exit
        // handlers nor flushes its copied output buffers a second time.
        _exit(127);
    }
    return pid;
}

// Waits for as long as the server takes to shut down, so that on return it no longer uses its
// files or ports.
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Steps the world by the real time passed, without sleeping, until the condition holds. The
// condition is called before every step, so it may also do work, as the connecting one does. One
// that holds already returns true without a step; false means the time ran out.
bool StepUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (!condition()) {
        if (Clock::now() > deadline) {
            return false;
        }
        const auto now = Clock::now();
        Engine::World::Step(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return true;
}

// Request callbacks keep references to these, so the vector that holds them must not grow or
// shrink once requests are under way.
struct Player {
    CentralNetworkManager* client = nullptr;
    std::string name;
    std::string userId;
    std::string token;
    bool isBusy = false;
    Clock::time_point askedAt;
};

// Takes a copy to sort, so the caller's order stays. The index is the share of the count, rounded
// down: 20 values at 0.5 give index 10, the eleventh smallest, and 200 at 0.99 give index 198. The
// clamp keeps a share of 1 inside the list.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

/// Keeps every player asking, each as soon as its last answer came, for a while; returns the answers' times in ms.
std::vector<double> Drive(std::vector<Player>& players, double seconds, bool withPassword, int& failures) {
    std::vector<double> times;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    // Failed answers are counted but leave no time, so they lower the rates and do not touch the
    // percentiles.
    const auto answered = [&](Player& player, bool isSuccess) {
        player.isBusy = false;
        if (!isSuccess) {
            ++failures;
            return;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - player.askedAt).count());
    };
    auto last = Clock::now();
    // After the end no new request is made, but the loop runs on until the last answer is in: the
    // callbacks refer to the local list of times, which must outlive them. Those late answers
    // count too, at most one for each player.
    while (Clock::now() < end || std::ranges::any_of(players, [](const Player& p) { return p.isBusy; })) {
        for (Player& player : players) {
            if (player.isBusy || Clock::now() >= end) {
                continue;
            }
            player.isBusy = true;
            // In the password phase the clock starts before the logout, so a measured time spans
            // both round trips. The player stays busy between them, which keeps the loop from
            // starting a second round.
            player.askedAt = Clock::now();
            if (withPassword) {
                // Out and in again: each round is one login with the password.
                player.client->RequestUserLogout([&player, answered](const auto&, auto, const auto&) {
                    player.client->RequestUserLogin(player.name, "bench-password",
                                                    [&player, answered](const auto&, Engine::AckResponseCode code,
                                                                        const MMO::ResponseUserLoginMessage& response) {
                                                        player.userId = response.userId;
                                                        player.token = response.accessToken;
                                                        answered(player, code == Engine::AckResponseCode::Success);
                                                    });
                });
            } else {
                player.client->RequestValidateAccessToken(
                    player.userId, player.token,
                    [&player, answered](const auto&, Engine::AckResponseCode code, const auto&) {
                        answered(player, code == Engine::AckResponseCode::Success);
                    });
            }
        }
        const auto now = Clock::now();
        Engine::World::Step(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return times;
}

/// The core that the central server may use: the last one unless told, as the first is the busiest.
int CentralCore() {
    if (const char* core = std::getenv("BENCH_LOGIN_CORE")) {
        return std::atoi(core);
    }
    // With 8 cores this gives 7. Where the count is unknown, hardware_concurrency returns 0 and
    // the result is -1, which StartServer takes as no binding.
    return static_cast<int>(std::thread::hardware_concurrency()) - 1;
}

int Run() {
    Engine::Log::SetTerminalLevel(Engine::Log::Level::Error);
    // A writable array, since mkdtemp puts the name it chose in place of the X characters.
    char pattern[] = "/tmp/bench-login-XXXXXX";
    if (!mkdtemp(pattern)) {
        return 1;
    }
    const std::filesystem::path folder = pattern;
    // Held for this process until it ends, so that runs and tests beside it take others.
    const int base = Testing::ServerProcess::FreePorts(3);
    const std::vector<std::string> ports = {"-centralPort",           std::to_string(base),   "-clusterPort",
                                            std::to_string(base + 1), "-databaseManagerPort", std::to_string(base + 2)};
    std::vector<std::string> databaseArguments = {"-startDatabaseServer"};
    databaseArguments.insert(databaseArguments.end(), ports.begin(), ports.end());
    std::vector<std::string> centralArguments = {"-startCentralServer"};
    centralArguments.insert(centralArguments.end(), ports.begin(), ports.end());
    const pid_t database = StartServer(folder, "database", databaseArguments, -1);
    const pid_t central = StartServer(folder, "central", centralArguments, CentralCore());

    Engine::RegisterEngineTypes();
    MMO::RegisterServerTypes();
    std::vector<Player> players(PLAYERS);
    int failures = 0;
    for (int i = 0; i < PLAYERS; ++i) {
        players[i].name = fmt::format("bench{}", i);
        players[i].client = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        // Integer division makes the groups: players 0 to 15 get a last byte of 1, players 16 to
        // 31 get 2. It is set before the client is started.
        players[i].client->Client().bindAddress = fmt::format("127.0.0.{}", 1 + i / PLAYERS_PER_ADDRESS);
    }
    const auto connected = [&] {
        for (Player& player : players) {
            // Runs on every pass of StepUntil, so a client that is neither connected nor running
            // as a client is started again while the servers are still coming up.
            if (!player.client->IsClientConnected() && !player.client->IsClient()) {
                player.client->StartClient("127.0.0.1", base);
            }
        }
        return std::ranges::all_of(players, [](const Player& p) { return p.client->IsClientConnected(); });
    };
    int registered = 0;
    bool isReady = StepUntil(connected, 60);
    for (Player& player : players) {
        player.client->RequestUserRegister(player.name, "bench-password", "",
                                           [&](const auto&, Engine::AckResponseCode code, const auto&) {
                                               registered += code == Engine::AckResponseCode::Success ? 1 : 0;
                                               failures += code == Engine::AckResponseCode::Success ? 0 : 1;
                                           });
    }
    // Each answer raises exactly one of the two counters, so their sum reaches the number of
    // players when all have answered. A single refused registration ends the run. The folder is
    // then left in place, so that the servers' output can be read.
    isReady = isReady && StepUntil([&] { return registered + failures == PLAYERS; }, 120) && failures == 0;
    if (!isReady) {
        fmt::print(stderr, "bench-login: the servers did not come up; see {}\n", folder.string());
        Stop(central);
        Stop(database);
        return 1;
    }

    {
        std::vector<double> pings;
        // One request at a time, with no other load from the players, gives the plain answer time
        // to hold the later figures against. Any answer counts, whatever its code.
        for (int i = 0; i < 20; ++i) {
            bool done = false;
            const auto asked = Clock::now();
            players[0].client->RequestCharacters([&](const auto&, auto, const auto&) { done = true; });
            StepUntil([&] { return done; }, 10);
            pings.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        }
        fmt::print("central_answer_p50_ms: {:.2f}\n", Percentile(pings, 0.5));
    }
    const std::vector<double> logins = Drive(players, PASSWORD_SECONDS, true, failures);
    const std::vector<double> validations = Drive(players, TOKEN_SECONDS, false, failures);
    fmt::print("players: {}\n", PLAYERS);
    fmt::print("password_logins_per_second: {:.1f}\n", static_cast<double>(logins.size()) / PASSWORD_SECONDS);
    fmt::print("password_login_p99_ms: {:.2f}\n", Percentile(logins, 0.99));
    fmt::print("token_validations_per_second: {:.1f}\n", static_cast<double>(validations.size()) / TOKEN_SECONDS);
    fmt::print("token_validation_p99_ms: {:.2f}\n", Percentile(validations, 0.99));
    fmt::print("failed_requests: {}\n", failures);

    // The clients go first, then the central server, then the database, and the folder last, when
    // no server writes to it any more.
    Engine::World::Reset();
    Stop(central);
    Stop(database);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}

} // namespace
} // namespace Orvane::Bench

int main() {
    return Orvane::Bench::Run();
}
