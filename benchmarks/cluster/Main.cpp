// The cluster under load, on loopback: a database service, a central server with a map-spawn server and its map
// servers, each a process of its own, and bot processes whose players register, log in, make a character, enter,
// fight and warp between the maps through the game's own protocol. Prints name: value lines. Past the game's two maps
// joined by portals, the servers mount content of the run's own that adds two more.
//
//   bench-cluster [--players N] [--maps M] [--seconds S] [--crowd] [--mariadb] [--check]
//
// --crowd keeps every player on the first map, within 30 m of each other, and none warps.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ClusterBench.h"
#include "core/Vocabulary.h"
#include "engine/base/Files.h"
#include "engine/base/ScopeExit.h"
#include "mmo/servers/map/WarpFigures.h"
#include "support/ServerProcess.h"

extern char** environ;

namespace Orvane::ClusterBench {
namespace {

/// Players that one bot process plays.
constexpr int PLAYERS_PER_PROCESS = 25;
/// How long the servers may take to start, the bots to end, and the servers to stop, past the run's own time.
constexpr double SPARE_SECONDS = 30;

/// What a map server logs of a character that it could not save a last time.
constexpr std::string_view GONE_BEFORE_SAVE = "was gone before its last save";

using Figures = std::map<std::string, double>;

double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string FirstLine(const std::filesystem::path& path) {
    std::string line;
    std::ifstream file(path);
    std::getline(file, line);
    return line;
}

/// A process that this run started, in the run's folder, with its output in a file of its own.
struct Child {
    std::string name;
    pid_t pid = 0;

    static Child Start(const std::filesystem::path& folder, std::string name, std::vector<std::string> arguments,
                       const std::vector<std::string>& secrets) {
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = secrets;
        for (char** variable = environ; *variable; ++variable)
            variables.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const std::string log = (folder / (name + ".out")).string();
        const pid_t pid = fork();
        if (pid < 0)
            throw std::system_error(errno, std::generic_category(), "fork");
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        return {std::move(name), pid};
    }

    /// Waits that long for it to end by itself, and then stops it.
    void Await(double seconds) {
        const double deadline = Time::Steady() + seconds;
        while (pid > 0 && Time::Steady() < deadline) {
            if (waitpid(pid, nullptr, WNOHANG) != 0)
                pid = 0;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Stop(SPARE_SECONDS);
    }

    /// Whether it has ended by itself, which a server should not do before it is asked.
    bool HasEnded() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid)
            pid = 0;
        return pid <= 0;
    }

    /// Asks it to end, waits that long, and then ends it at once.
    void Stop(double seconds) {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        const double deadline = Time::Steady() + seconds;
        while (waitpid(pid, nullptr, WNOHANG) == 0) {
            if (Time::Steady() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid = 0;
    }
};

/// The `name=value` pairs of each line of the servers' figures in a log.
std::vector<Figures> ServerFigures(const std::string& log) {
    std::vector<Figures> lines;
    std::istringstream text(log);
    std::string line;
    while (std::getline(text, line)) {
        const size_t at = line.find("Load figures:");
        if (at == std::string::npos)
            continue;
        Figures figures;
        std::istringstream pairs(line.substr(at + 13));
        std::string pair;
        while (pairs >> pair) {
            const size_t equals = pair.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string name = pair.substr(0, equals);
            // The map's name is the only word among the figures.
            if (name == "map")
                figures["map:" + pair.substr(equals + 1)] = 1;
            else
                figures[name] = std::atof(pair.c_str() + equals + 1);
        }
        lines.push_back(std::move(figures));
    }
    return lines;
}

std::string MapOf(const Figures& figures) {
    for (const auto& [name, value] : figures) {
        if (name.starts_with("map:"))
            return name.substr(4);
    }
    return {};
}

/// Content of the run's own, mounted by every server over the game's, as an operator adds maps to what the game
/// ships: the benchmark's maps and portals, and the files of the game that change with them. Returns its folder.
std::filesystem::path WriteContent(const std::filesystem::path& folder, int maps) {
    const std::filesystem::path build = Engine::Files::ProgramFolder().parent_path();
    const std::filesystem::path content = folder / "content";
    std::filesystem::copy(std::filesystem::canonical(build / "bench-content" / "cluster"), content,
                          std::filesystem::copy_options::recursive);
    // Two of the game's files with a change, in place of the game's own.
    const auto amend = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(build / "written-content" / file);
        const size_t at = text.find(from);
        if (at == std::string::npos)
            throw std::runtime_error(fmt::format("The game's {} has no {}", file, from));
        text.replace(at, from.size(), to);
        std::filesystem::create_directories((content / file).parent_path());
        std::ofstream(content / file) << text;
    };
    // A map server serves only the maps that the game's data lists, so the benchmark's join the list.
    std::string mapInfos = "\"mapInfos\": [";
    for (const std::string_view map : std::span(MAPS).subspan(GAME_MAPS))
        mapInfos += fmt::format("\"maps/{}\", ", map);
    amend("settings/database.json", "\"mapInfos\": [", mapInfos);
    // New players come in on the vale's way up to its gate, between the village, where no monster comes, and the dens
    // of wolves and goblins; the east vale's come in at the same place.
    amend("maps/vale.json", "\"startPosition\": \"$places.square\"", "\"startPosition\": [-3, 0.1, 36]");
    // A new character starts on any of the maps that the run serves, each as likely, so that the players' way in is
    // spread over the map servers as their way round is.
    std::string starts = "\"startPointsByCondition\": [";
    for (const std::string_view map : std::span(MAPS).first(static_cast<size_t>(maps)))
        starts += fmt::format("{}{{\"startMap\": \"maps/{}\"}}", map == MAPS[0] ? "" : ", ", map);
    for (const std::string_view playerClass : {"warrior", "ranger", "mage"})
        amend(fmt::format("classes/{}.json", playerClass), "\"startMap\": \"maps/vale\"",
              "\"startMap\": \"maps/vale\", " + starts + "]");
    return content;
}

} // namespace

Options Options::Parse(std::span<char* const> arguments) {
    Options options;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view name = arguments[index];
        const auto value = [&]() -> std::string {
            if (index + 1 >= arguments.size())
                throw std::invalid_argument(fmt::format("{} needs a value", name));
            return arguments[++index];
        };
        if (name == "--players")
            options.players = std::stoi(value());
        else if (name == "--maps")
            options.maps = std::stoi(value());
        else if (name == "--seconds")
            options.seconds = std::stod(value());
        else if (name == "--mariadb")
            options.mariadb = true;
        else if (name == "--check")
            options.check = true;
        else if (name == "--crowd")
            options.crowd = true;
        else if (name == "--bots")
            options.isBotProcess = true;
        else if (name == "--central-port")
            options.centralPort = static_cast<uint16_t>(std::stoi(value()));
        else if (name == "--first-bot")
            options.firstBot = std::stoi(value());
        else if (name == "--bot-count")
            options.botCount = std::stoi(value());
        else if (name == "--report")
            options.report = value();
        else
            throw std::invalid_argument(fmt::format("unknown option {}", name));
    }
    if (options.crowd)
        options.maps = 1;
    if (options.players < 1 || options.seconds <= 0)
        throw std::invalid_argument("--players and --seconds must be above 0");
    if (options.maps < 1 || options.maps > static_cast<int>(std::size(MAPS)))
        throw std::invalid_argument(fmt::format("--maps must be 1 to {}: the game and the benchmark have that many "
                                                "maps joined by portals",
                                                std::size(MAPS)));
    return options;
}

int RunCluster(const Options& options) {
    char pattern[] = "/tmp/bench-cluster-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    const std::filesystem::path folder = pattern;
    const std::string server = (Engine::Files::ProgramFolder() / "orvane-server").string();
    // The game's own maps need none of the benchmark's content.
    std::vector<std::string> contentArguments;
    if (options.maps > GAME_MAPS)
        contentArguments = {"-contentFolders", WriteContent(folder, options.maps).string()};
    // Held for this process until it ends, so that runs and tests beside it take others.
    const int base = Testing::ServerProcess::FreePorts(5 + Testing::ServerProcess::SPAWNED_PORTS);
    const std::vector<std::string> secrets = {"ORVANE_CLUSTER_CONNECT_KEY=bench-cluster",
                                              "ORVANE_DATABASE_CONNECT_KEY=bench-database"};

    std::vector<std::string> databaseArguments = {server, "-startDatabaseServer", "-databaseManagerPort",
                                                  std::to_string(base)};
    const std::filesystem::path mariadb = folder / "mariadb";
    const std::string fixture = ORVANE_MARIADB_FIXTURE;
    std::optional<Engine::ScopeExit<std::function<void()>>> stopMariadb;
    if (options.mariadb) {
        if (std::system(fmt::format("'{}' start '{}'", fixture, mariadb.string()).c_str()) != 0)
            throw std::runtime_error("The private MariaDB server did not start");
        stopMariadb.emplace(
            [&] { (void)std::system(fmt::format("'{}' stop '{}'", fixture, mariadb.string()).c_str()); });
        if (std::system(fmt::format("mariadb --no-defaults --socket='{}' --user=root --execute='CREATE DATABASE bench'",
                                    FirstLine(mariadb / "socket"))
                            .c_str()) != 0)
            throw std::runtime_error("Cannot make the benchmark's database");
        std::string port = FirstLine(mariadb / "connection");
        port = port.substr(port.find("port=") + 5);
        port = port.substr(0, port.find(' '));
        databaseArguments.insert(databaseArguments.end(), {"-databaseOptionIndex", "1", "-mySqlAddress", "127.0.0.1",
                                                           "-mySqlPort", port, "-mySqlDbName", "bench"});
    }
    std::string spawnMaps;
    for (int index = 0; index < options.maps; ++index)
        spawnMaps += (index ? "|" : "") + std::string(MAPS[index]);
    std::vector<std::string> clusterArguments = {server,
                                                 "-startCentralServer",
                                                 "-startMapSpawnServer",
                                                 "-databaseManagerPort",
                                                 std::to_string(base),
                                                 "-centralPort",
                                                 std::to_string(base + 1),
                                                 "-clusterPort",
                                                 std::to_string(base + 2),
                                                 "-mapSpawnPort",
                                                 std::to_string(base + 3),
                                                 "-spawnStartPort",
                                                 std::to_string(base + 5),
                                                 "-spawnMaps",
                                                 spawnMaps};
    // The central server takes no more players at once than its own limit.
    clusterArguments.insert(clusterArguments.end(),
                            {"-centralMaxConnections", std::to_string(std::max(options.players, 1000))});
    // Every bot comes from this machine's one address.
    clusterArguments.insert(clusterArguments.end(), {"-maxConnectionsPerAddress", "0"});
    clusterArguments.insert(clusterArguments.end(), contentArguments.begin(), contentArguments.end());

    databaseArguments.insert(databaseArguments.end(), contentArguments.begin(), contentArguments.end());
    std::vector<Child> servers;
    servers.push_back(Child::Start(folder, "database", databaseArguments, secrets));
    servers.push_back(Child::Start(folder, "cluster", clusterArguments, secrets));

    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<Child> bots;
    for (int first = 0; first < options.players; first += PLAYERS_PER_PROCESS) {
        const int count = std::min(PLAYERS_PER_PROCESS, options.players - first);
        const std::string name = fmt::format("bots-{}", first);
        std::vector<std::string> arguments = {program,          "--bots",
                                              "--maps",         std::to_string(options.maps),
                                              "--central-port", std::to_string(base + 1),
                                              "--first-bot",    std::to_string(first),
                                              "--bot-count",    std::to_string(count),
                                              "--seconds",      fmt::format("{}", options.seconds),
                                              "--report",       (folder / (name + ".txt")).string()};
        if (options.crowd)
            arguments.emplace_back("--crowd");
        bots.push_back(Child::Start(folder, name, std::move(arguments), {}));
    }
    // The bots end by themselves when their time is up.
    for (Child& bot : bots)
        bot.Await(options.seconds + SPARE_SECONDS);
    // Why the run cannot stand for the cluster, if it cannot.
    std::vector<std::string> faults;
    for (Child& child : servers) {
        if (child.HasEnded())
            faults.push_back(fmt::format("the {} server ended before the run did", child.name));
    }
    // The central and map-spawn server first, which take their map servers with them; the database service last.
    for (auto child = servers.rbegin(); child != servers.rend(); ++child)
        child->Stop(SPARE_SECONDS);
    stopMariadb.reset();

    // What the bots saw.
    int inGame = 0;
    int failures = 0;
    int goldMailed = 0;
    int goldClaimed = 0;
    int attacks = 0;
    int killRewards = 0;
    double firstLogin = 0;
    double lastLogin = 0;
    std::vector<double> logins;
    std::vector<double> warps;
    /// When each of the warps ended, in the same order.
    std::vector<double> warpEnds;
    std::vector<double> handOvers;
    /// The parts of the warps, as the players saw them.
    std::map<std::string, std::vector<double>> warpParts;
    std::vector<std::pair<std::string, double>> memory;
    std::map<std::string, int> onMap;
    std::map<std::string, int> warpsInto;
    int turnedAway = 0;
    /// Players neither in the game nor failed at the end, by what they were doing.
    std::map<std::string, int> outside;
    for (const Child& bot : bots) {
        std::istringstream report(ReadFile(folder / (bot.name + ".txt")));
        std::string name;
        double value = 0;
        while (report >> name >> value) {
            if (name == "in_game")
                inGame += static_cast<int>(value);
            else if (name == "attacks")
                attacks += static_cast<int>(value);
            else if (name == "kill_rewards")
                killRewards += static_cast<int>(value);
            else if (name == "gold_mailed")
                goldMailed += static_cast<int>(value);
            else if (name == "gold_claimed")
                goldClaimed += static_cast<int>(value);
            else if (name == "failures")
                failures += static_cast<int>(value);
            else if (name == "first_login_asked" && value > 0)
                firstLogin = firstLogin == 0 ? value : std::min(firstLogin, value);
            else if (name == "last_login_answered")
                lastLogin = std::max(lastLogin, value);
            else if (name == "login_ms")
                logins.push_back(value);
            else if (name == "warp_ms")
                warps.push_back(value);
            else if (name == "warp_ended_at")
                warpEnds.push_back(value);
            else if (name == "hand_over_ms")
                handOvers.push_back(value);
            else if (name.starts_with("warp_") && name.ends_with("_ms"))
                warpParts[name.substr(5, name.size() - 8)].push_back(value);
            else if (name == "turned_away")
                turnedAway += static_cast<int>(value);
            else if (name.starts_with("outside_"))
                outside[name.substr(8)] += static_cast<int>(value);
            else if (name.starts_with("on_map_"))
                onMap[name.substr(7)] += static_cast<int>(value);
            else if (name.starts_with("warps_into_"))
                warpsInto[name.substr(11)] += static_cast<int>(value);
            else if (name == "peak_memory_mib")
                memory.emplace_back(bot.name, value);
        }
    }
    // What the servers measured.
    double minTicks = -1;
    double maxFrameP99 = 0;
    double bytesPerSecond = 0;
    Figures database;
    std::map<std::string, Figures> maps;
    for (const std::string name : {"database", "cluster"}) {
        for (const Figures& figures : ServerFigures(ReadFile(folder / (name + ".out")))) {
            const std::string map = MapOf(figures);
            if (!map.empty()) {
                minTicks =
                    minTicks < 0 ? figures.at("ticks_per_second") : std::min(minTicks, figures.at("ticks_per_second"));
                maxFrameP99 = std::max(maxFrameP99, figures.at("tick_frame_p99_ms"));
                bytesPerSecond += figures.at("bytes_sent_per_second");
                memory.emplace_back("map_" + map, figures.at("peak_memory_mib"));
                maps[map] = figures;
            } else {
                if (figures.contains("saves"))
                    database = figures;
                memory.emplace_back(figures.contains("saves") ? "database" : "central_and_map_spawn",
                                    figures.at("peak_memory_mib"));
            }
        }
    }
    const int mapsMeasured = static_cast<int>(
        std::ranges::count_if(memory, [](const auto& entry) { return entry.first.starts_with("map_"); }));

    fmt::print("players: {}\nmaps: {}\nseconds: {}\nback_end: {}\n", options.players, options.maps, options.seconds,
               options.mariadb ? "mariadb" : "sqlite");
    fmt::print("players_in_game: {}\nfailed_players: {}\n", inGame, failures);
    // Every player that the central server turned away or cut off before it was in the game tried again.
    fmt::print("central_turned_away: {}\n", turnedAway);
    for (const auto& [stage, count] : outside)
        fmt::print("players_outside_{}: {}\n", stage, count);
    fmt::print("logins_per_second: {:.1f}\nlogin_p99_ms: {:.2f}\n",
               lastLogin > firstLogin ? static_cast<double>(logins.size()) / (lastLogin - firstLogin) : 0,
               Percentile(logins, 0.99));
    const auto served = std::span(MAPS).first(static_cast<size_t>(options.maps));
    for (const std::string_view map : served)
        fmt::print("players_on_{}: {}\n", map, onMap[std::string(map)]);
    fmt::print("attacks: {}\nkill_rewards: {}\n", attacks, killRewards);
    fmt::print("gold_mailed: {}\ngold_mails_claimed: {}\n", goldMailed, goldClaimed);
    fmt::print("warps: {}\nwarp_p50_ms: {:.2f}\nwarp_p99_ms: {:.2f}\n", warps.size(), Percentile(warps, 0.5),
               Percentile(warps, 0.99));
    // The warps made while others still logged in wait behind the logins' work; those after it are the play's own.
    std::vector<double> warpsAfterLogins;
    for (size_t index = 0; index < warps.size() && index < warpEnds.size(); ++index) {
        if (warpEnds[index] > lastLogin)
            warpsAfterLogins.push_back(warps[index]);
    }
    fmt::print("warps_after_logins: {}\nwarp_after_logins_p50_ms: {:.2f}\nwarp_after_logins_p99_ms: {:.2f}\n",
               warpsAfterLogins.size(), Percentile(warpsAfterLogins, 0.5), Percentile(warpsAfterLogins, 0.99));
    fmt::print("hand_over_p50_ms: {:.2f}\nhand_over_p99_ms: {:.2f}\n", Percentile(handOvers, 0.5),
               Percentile(handOvers, 0.99));
    for (const std::string_view part : {"leave", "connect", "enter", "ready"})
        fmt::print("warp_{}_p50_ms: {:.2f}\nwarp_{}_p99_ms: {:.2f}\n", part,
                   Percentile(warpParts[std::string(part)], 0.5), part, Percentile(warpParts[std::string(part)], 0.99));
    for (const std::string_view map : served)
        fmt::print("warps_into_{}: {}\n", map, warpsInto[std::string(map)]);
    // The steps of the warps as the map servers timed them, one figure a map in the order of the maps: the leaving of
    // those that left it and the arrival of those that came, in milliseconds and in frames.
    for (size_t index = 0; index < MMO::WarpFigures::STEP_COUNT; ++index) {
        const std::string step(MMO::WarpFigures::NameOf(static_cast<MMO::WarpFigures::Step>(index)));
        for (const std::string_view figure :
             {"count", "p50_ms", "p99_ms", "frames_p50", "frames_p99", "world_frames_p50", "world_frames_p99"}) {
            const std::string name = fmt::format("warp_{}_{}", step, figure);
            std::vector<std::string> values;
            for (const std::string_view map : served) {
                const auto found = maps.find(std::string(map));
                values.push_back(found == maps.end() || !found->second.contains(name)
                                     ? "-"
                                     : fmt::format("{:g}", found->second.at(name)));
            }
            fmt::print("map_{}: {}\n", name, fmt::join(values, " "));
        }
    }
    fmt::print("maps_measured: {}\nmin_map_ticks_per_second: {:.2f}\nmax_map_frame_p99_ms: {:.2f}\n", mapsMeasured,
               std::max(minTicks, 0.0), maxFrameP99);
    // Each map's frames: how often it ran, how many ticks a frame carried and how long the frames took.
    for (auto& [map, figures] : maps) {
        fmt::print("map_{}_ticks_per_second: {:.2f}\nmap_{}_frames_per_second: {:.1f}\n", map,
                   figures["ticks_per_second"], map, figures["frames_per_second"]);
        fmt::print("map_{}_ticks_per_tick_frame: {:.3f}\nmap_{}_most_ticks_in_a_frame: {:.0f}\n", map,
                   figures["ticks_per_tick_frame"], map, figures["most_ticks_in_a_frame"]);
        fmt::print("map_{}_frames_by_ticks: {:.0f} {:.0f} {:.0f}\nmap_{}_skipped_ticks: {:.0f}\n", map,
                   figures["frames_without_tick"], figures["frames_of_one_tick"], figures["frames_of_more_ticks"], map,
                   figures["skipped_ticks"]);
        fmt::print("map_{}_frame_p50_ms: {:.2f}\nmap_{}_frame_p99_ms: {:.2f}\nmap_{}_frame_max_ms: {:.2f}\n", map,
                   figures["frame_p50_ms"], map, figures["frame_p99_ms"], map, figures["frame_max_ms"]);
        fmt::print("map_{}_tick_frame_p50_ms: {:.2f}\nmap_{}_tick_frame_p99_ms: {:.2f}\nmap_{}_tick_frame_max_ms: "
                   "{:.2f}\n",
                   map, figures["tick_frame_p50_ms"], map, figures["tick_frame_p99_ms"], map,
                   figures["tick_frame_max_ms"]);
        // The frames between ticks only read and answer the network: their share of a core is what waking costs.
        fmt::print("map_{}_between_tick_frame_p50_ms: {:.2f}\nmap_{}_between_tick_frame_p99_ms: {:.2f}\n"
                   "map_{}_between_tick_core_share: {:.4f}\n",
                   map, figures["between_tick_frame_p50_ms"], map, figures["between_tick_frame_p99_ms"], map,
                   figures["between_tick_core_share"]);
    }
    // Characters that a map server could not save a last time because they had already left it.
    const std::string clusterLog = ReadFile(folder / "cluster.out");
    int goneBeforeSave = 0;
    for (size_t at = clusterLog.find(GONE_BEFORE_SAVE); at != std::string::npos;
         at = clusterLog.find(GONE_BEFORE_SAVE, at + 1))
        ++goneBeforeSave;
    fmt::print("characters_gone_before_last_save: {}\n", goneBeforeSave);
    const double saveSeconds = database.contains("save_seconds") ? database.at("save_seconds") : 0;
    fmt::print("saves: {:.0f}\nsaves_per_second: {:.1f}\nsave_ack_p99_ms: {:.2f}\nsave_ack_max_ms: {:.2f}\n",
               database["saves"], saveSeconds > 0 ? database["saves"] / saveSeconds : 0, database["save_ack_p99_ms"],
               database["save_ack_max_ms"]);
    // What the database service took to answer, from a request's arrival, and how long its own frames ran.
    fmt::print("save_ack_p50_ms: {:.2f}\n", database["save_ack_p50_ms"]);
    for (const std::string_view name : {"read_for_play", "access_token"})
        fmt::print("{}_p50_ms: {:.2f}\n{}_p99_ms: {:.2f}\n", name, database[fmt::format("{}_p50_ms", name)], name,
                   database[fmt::format("{}_p99_ms", name)]);
    fmt::print("database_frame_p99_ms: {:.2f}\ndatabase_frame_max_ms: {:.2f}\n", database["frame_p99_ms"],
               database["frame_max_ms"]);
    fmt::print("bytes_per_player_per_second: {:.0f}\n", inGame > 0 ? bytesPerSecond / inGame : 0);
    for (const auto& [name, mebibytes] : memory)
        fmt::print("peak_memory_mib_{}: {:.0f}\n", name, mebibytes);

    // Every map is reached along the way round, not only by the players who start there; on the game's own maps all
    // of them start on the first.
    const auto warpedInto = options.maps > GAME_MAPS ? served : served.subspan(1);
    const bool isEveryMapReached =
        std::ranges::all_of(warpedInto, [&](std::string_view map) { return warpsInto[std::string(map)] > 0; });
    if (mapsMeasured < options.maps)
        faults.push_back(fmt::format("{} of the {} map servers told their figures", mapsMeasured, options.maps));
    if (inGame == 0)
        faults.push_back("no player came into the game");
    if (!faults.empty()) {
        for (const std::string& fault : faults)
            fmt::print(stderr, "bench-cluster: {}\n", fault);
        fmt::print(stderr, "bench-cluster: the cluster did not run; the servers' and bots' output is in {}\n",
                   folder.string());
        return EXIT_FAILURE;
    }
    // A run that did not put all its players in does not stand for that many players.
    if (inGame < options.players) {
        std::vector<std::string> where;
        for (const auto& [stage, count] : outside)
            where.push_back(fmt::format("{} {}", count, stage));
        fmt::print(stderr, "bench-cluster: only {} of the {} players were in the game at the end: {} failed{}{}\n",
                   inGame, options.players, failures, where.empty() ? "" : "; outside it: ", fmt::join(where, ", "));
        fmt::print(stderr, "bench-cluster: the servers' and bots' output is in {}\n", folder.string());
        return EXIT_FAILURE;
    }
    // The stop saves every character that the map servers held.
    if (goneBeforeSave > 0)
        fmt::print(stderr, "bench-cluster: {} characters were gone before their last save\n", goneBeforeSave);
    const bool isWhole = inGame == options.players && (options.crowd || !warps.empty()) && isEveryMapReached &&
                         goldClaimed > 0 && mapsMeasured == options.maps && database["saves"] > 0 &&
                         goneBeforeSave == 0;
    if (options.check && !isWhole) {
        fmt::print(stderr, "bench-cluster: the run fell short; the servers' and bots' output is in {}\n",
                   folder.string());
        return EXIT_FAILURE;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return EXIT_SUCCESS;
}

} // namespace Orvane::ClusterBench

int main(int count, char** arguments) {
    using namespace Orvane::ClusterBench;
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const Options options = Options::Parse({arguments + 1, arguments + count});
        return options.isBotProcess ? RunBots(options) : RunCluster(options);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "bench-cluster: {}\n", failure.what());
        return 2;
    }
}
