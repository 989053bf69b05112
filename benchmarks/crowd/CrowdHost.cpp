/*
 * Hosts the crowd's game in this process, lets bot processes of the same program play against it
 * over loopback, and prints what the hosting cost. The run goes through fixed phases: start the
 * world, start the bots, wait for them to join, measure, let the fighting die down, end the bots,
 * print. One `frame` closure drives the world from the joining on; it also empties the bots' pipes
 * and hands the traffic of the frame to a SendFloor for comparison. The bots' tallies come back as
 * text on their standard output, so they can be summed once EndBots has returned.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <numeric>
#include <thread>
#include <unordered_set>

#include <fmt/format.h>

#include "CrowdGame.h"
#include "CrowdRuns.h"
#include "SendFloor.h"
#include "core/grid/GridManager.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/settings/NetworkSetting.h"
#include "host/LanRpgNetworkManager.h"
#include "network/handlers/IServerUserHandlers.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "support/ServerProcess.h"

namespace Orvane::Crowd {
namespace {

constexpr int BOTS_PER_PROCESS = 125;
// Past this many processes the bots are packed more tightly instead: 4000 players make eight
// processes of 500 bots.
constexpr int MAX_BOT_PROCESSES = 8;
/// How long the bots have to join, beyond a second for each twenty of them.
constexpr double JOIN_SECONDS = 20;
/// The bots stop striking this long before the end, so that every kill they made has been rewarded.
constexpr double PEACE_SECONDS = 2;
// How long EndBots waits after SIGTERM before it kills what is left. The bots' own running time
// allows for it too.
constexpr double FAREWELL_SECONDS = 5;

/// A process of bots, and what it has printed so far.
struct BotProcess {
    pid_t pid = 0;
    // The read end of the pipe on its standard output. The struct does not close it, since it is
    // copied about freely; EndBots does.
    int output = -1;
    std::string text;

    /// Takes what it has printed; false once it has closed its end.
    bool Read() {
        // One call takes at most 4096 bytes. What is left stays in the pipe for the next call,
        // which keeps a single frame short.
        char buffer[4096];
        const ssize_t count = read(output, buffer, sizeof buffer);
        if (count > 0)
            text.append(buffer, static_cast<size_t>(count));
        // A count of 0 is the end of the output. EAGAIN means that nothing is waiting and EINTR
        // that a signal came in between, so both still count as open; another error counts as
        // closed.
        return count != 0 && !(count < 0 && errno != EAGAIN && errno != EINTR);
    }

    /// The value of one of its `name: value` lines, or 0.
    int64_t Figure(std::string_view name) const {
        // For "attacks" in "attacks: 40\n", the position plus the name's 7 letters plus 2 for the
        // colon and the space points at the 4, and atoll stops at the line's end with 40.
        const size_t at = text.find(fmt::format("{}: ", name));
        return at == std::string::npos ? 0 : std::atoll(text.c_str() + at + name.size() + 2);
    }
};

// Runs this program once more as a bot process, for `count` bots from number `first` on. The
// caller owns the process and the pipe that come back, and hands both to EndBots.
BotProcess StartBots(const CrowdOptions& options, uint16_t port, int first, int count, float side, double seconds) {
    int pipeEnds[2];
    // Close-on-exec keeps the pipes of earlier bot processes out of the later ones. The copy that
    // dup2 makes for standard output does not carry the flag, so that one survives execv.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    // The link names the running program itself, whatever folder or name it was called by.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe");
    // CrowdOptions::Parse reads these in the child, so the names and ranges here have to match the
    // ones there.
    std::vector<std::string> arguments{program,       "--bots",
                                       "--port",      std::to_string(port),
                                       "--first-bot", std::to_string(first),
                                       "--bot-count", std::to_string(count),
                                       "--side",      fmt::format("{}", side),
                                       "--seconds",   fmt::format("{}", seconds)};
    const pid_t pid = fork();
    if (pid < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv failed. _exit leaves without running the exit handlers or flushing
        // the output buffers that the child has copied from the host.
        _exit(127);
    }
    // The child must hold the last write end. If the host kept this one open, Read would not see
    // the end of the output, and EndBots would wait out its whole deadline.
    close(pipeEnds[1]);
    // The pipes are read inside the host's frames, which must not stand still for a bot process
    // that has printed nothing.
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    return {pid, pipeEnds[0]};
}

/// Ends the processes, by their ids: first politely, and after a while at once.
void EndBots(std::vector<BotProcess>& processes, const std::function<void()>& frame) {
    // Both signals go by process id, so none of these may have been waited for earlier.
    for (const BotProcess& process : processes)
        kill(process.pid, SIGTERM);
    const double deadline = Time::Steady() + FAREWELL_SECONDS;
    std::vector<bool> isDone(processes.size(), false);
    while (std::ranges::find(isDone, false) != isDone.end() && Time::Steady() < deadline) {
        // The world keeps running while the bots leave. In RunHost this call also sleeps out the
        // tick, which keeps the loop from spinning.
        frame();
        for (size_t index = 0; index < processes.size(); ++index) {
            // The output is read to its end before the process is waited for, so the tally that it
            // prints last is not lost.
            if (!isDone[index] && !processes[index].Read() && waitpid(processes[index].pid, nullptr, WNOHANG) > 0)
                isDone[index] = true;
        }
    }
    for (size_t index = 0; index < processes.size(); ++index) {
        if (!isDone[index]) {
            kill(processes[index].pid, SIGKILL);
            // Waiting without WNOHANG is fine after SIGKILL, which a process cannot ignore, and it
            // leaves no zombie behind.
            waitpid(processes[index].pid, nullptr, 0);
        }
        // Closed only now, because `frame` goes on reading all the pipes during the loop, those of
        // finished processes included.
        close(processes[index].output);
    }
}

// The first two figures in statm are the total and the resident size, counted in pages: 25600
// resident pages of 4096 bytes make 100 MB. If the file cannot be read, the result is 0.
double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The kernel's high-water mark lags the resident count a little, so a sample taken by the caller can stand above it.
double PeakResidentMegabytes(double highestSample) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so one division by 1024 makes megabytes.
    return std::max(static_cast<double>(usage.ru_maxrss) / 1024, highestSample);
}

// Works on a copy, because nth_element reorders the values. The place is rounded down: of 600
// values, 0.99 gives place 593, and a fraction of 1 gives the last place, the maximum. No values
// give 0.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    const auto place = values.begin() + static_cast<ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::ranges::nth_element(values, place);
    return *place;
}

// Lifts the soft limit on open files to the hard one, which needs no privilege. SendFloor alone
// opens a socket for each player in this process, beside what the game has open.
void RaiseFileLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

// Makes the host's own character in memory. The game has to be loaded first, and the warrior
// entity needs at least one character database, since the first is taken unasked.
PlayerCharacterDataPtr NewWarden() {
    const auto* entity = Assets::Load<BasePlayerCharacterEntity>("entities/players/warrior");
    auto character = std::make_shared<PlayerCharacterData>();
    SetNewPlayerCharacterData(*character, "Warden", entity->characterDatabases.front()->DataId(), entity->EntityId(),
                              Assets::Load<Faction>("factions/dawn")->DataId());
    character->SetId("warden");
    character->SetCurrentMapName("crowd");
    character->SetCurrentPosition({});
    return character;
}

/// What the measured frames cost.
struct Measure {
    // Real time of the world's step alone, without the pipes, the send floor and the sleep that
    // follow in the frame.
    std::vector<double> frameMilliseconds;
    // CPU time of the host's thread over the same stretch. Where it stays well below the real
    // time, the thread was waiting or had to yield.
    std::vector<double> frameCpuMilliseconds;
    /// The real time of the frames that ran one tick alone.
    std::vector<double> oneTickFrameMilliseconds;
    /// How many frames ran no tick, one, two, three and four or more.
    std::array<int64_t, 5> framesByTicks{};
    // The sum of the frames' CPU time, on the host's thread.
    double cpuSeconds = 0;
    // Filled in once, from SendFloor::Finish after the bots have gone.
    double floorSeconds = 0;
    // What the server's counters grew by over the measured frames.
    uint64_t datagrams = 0;
    uint64_t bytes = 0;
    int64_t ticks = 0;
    /// The ticks given up by frames that would have run more than they may.
    int64_t skippedTicks = 0;
    // Real time of the whole measured phase, sleeping included; the rates per second divide by it.
    double seconds = 0;
};

} // namespace

// Throws if the game cannot be brought up, for main to report. Once the figures are printed it
// ends the process itself and does not return.
int RunHost(const CrowdOptions& options) {
    RaiseFileLimit();
    const TemporaryFolder folder;
    // The scene has to be on disk before LoadGame takes in the content folder.
    WriteCrowdScene(folder.Path() / "content", options.players, options.monsters);
    LoadGame(folder.Path() / "data", folder.Path() / "content");
    const float side = MapSide(options.players, options.monsters);

    // The shipped game lists its own maps; this one joins them.
    GameInstance::AddMapInfos({Assets::Load<BaseMapInfo>("maps/crowd")});
    auto& manager = *World::Find<LanRpgNetworkManager>();
    auto& grid = *manager.Owner().AddComponent<GridManager>();
    grid.defaultVisibleRange = VISIBLE_RANGE;
    grid.cellSize = VISIBLE_RANGE;
    // Game traffic and discovery both stay on loopback.
    manager.bindAddress = "127.0.0.1";
    manager.CacheDiscovery()->bindAddress = manager.CacheDiscovery()->broadcastAddress = "127.0.0.1";
    manager.CacheDiscovery()->port = Testing::ServerProcess::FreePort();
    NetworkSetting& network = *GameInstance::Singleton()->GetNetworkSetting();
    // With port 0 the system picks a free one. The bots get the real number from the running
    // server below.
    network.networkPort = 0;
    // Leaves eight connections to spare beyond the bots.
    network.maxConnections = options.players + 8;
    // The Warden names the world's save files, even where nobody plays it.
    manager.selectedCharacter = NewWarden();
    bool isStarted = false;
    // Without a player of its own, the server is started directly, so the map, scene, port and
    // connection limit are put on the manager by hand.
    if (options.dedicated) {
        BaseMapInfo* map = Assets::Load<BaseMapInfo>("maps/crowd");
        manager.SetMapInfo(map);
        manager.onlineScene = GetSceneName(map);
        manager.networkPort = network.networkPort;
        manager.maxConnections = network.maxConnections;
        manager.simulatesOnTicks = true;
        isStarted = manager.StartServer();
    } else {
        manager.startType = LanRpgNetworkManager::GameStartType::Host;
        isStarted = manager.StartGame();
    }
    if (!isStarted)
        throw std::runtime_error("The host did not start");
    const auto isReady = [&] {
        // A dedicated host has no playing character, so waiting for one would run into the time
        // limit.
        return manager.IsReadyToInstantiatePlayers() && (options.dedicated || GameInstance::PlayingCharacterEntity());
    };
    if (!StepUntil(isReady, 120))
        throw std::runtime_error("The map did not load");

    int64_t kills = 0;
    // By object id: a monster that comes back from a pool, or a new one in a freed one's memory, is a new life. A
    // pooled monster keeps the listeners of its earlier lives, so each counts only the life that it was added for.
    std::unordered_set<Engine::NetObjectId> watchedMonsters;
    const auto watch = [&](Engine::NetIdentity& identity) {
        auto* monster = identity.GetComponent<BaseMonsterCharacterEntity>();
        const Engine::NetObjectId objectId = identity.ObjectId();
        if (monster && watchedMonsters.insert(objectId).second) {
            monster->onDead.Add([&kills, monster, objectId] {
                if (monster->ObjectId() == objectId)
                    ++kills;
            });
        }
    };
    // Monsters that came with the map are already spawned, so they are gone through once here. The
    // listener below takes the later ones, and the set of ids keeps one life from being counted
    // twice.
    for (const auto& [objectId, identity] : manager.Objects().Spawned()) {
        if (identity)
            watch(*identity);
    }
    manager.Objects().onSpawned.Add(watch);

    // On a LAN the host's own character is in the server's count, and is taken off so that the
    // number can be compared with `players`.
    const int ownPlayers = options.dedicated ? 0 : 1;
    const auto playersInGame = [&] { return GameInstance::ServerUserHandlers->PlayerCharactersCount() - ownPlayers; };
    std::vector<BotProcess> processes;
    // Rounded up: 500 players need four processes, 501 need five, and a handful still gets one.
    const int processCount =
        std::clamp((options.players + BOTS_PER_PROCESS - 1) / BOTS_PER_PROCESS, 1, MAX_BOT_PROCESSES);
    // For 500 players that is 20 + 25 = 45 seconds.
    const double joinSeconds = JOIN_SECONDS + options.players / 20.0;
    // More than all the phases together, with ten seconds to spare, so that the host ends the bots
    // and not their own clock. With 500 players and 30 seconds of measuring it comes to 92.
    const double botSeconds = joinSeconds + options.seconds + PEACE_SECONDS + FAREWELL_SECONDS + 10;
    for (int process = 0; process < processCount; ++process) {
        // Each part starts where the one before it ended, so rounding neither drops a bot nor
        // gives it out twice. 301 players in three processes start at 0, 100 and 200, for 100, 100
        // and 101 bots.
        const int first = options.players * process / processCount;
        const int next = options.players * (process + 1) / processCount;
        processes.push_back(StartBots(options, manager.Server().Port(), first, next - first, side, botSeconds));
    }

    // Made after the bot processes have been started, so that they inherit none of its sockets.
    SendFloor floor(options.players);
    Measure measure;
    // The counters run on from the start of the server, so a frame's share is the difference from
    // the last reading.
    Engine::TransportCounters lastCounters = manager.Server().Counters();
    double lastFrameStart = Time::Steady();
    // Steps the world by the real time since the last frame began. After a slow frame the next
    // step is longer and may run several ticks to catch up.
    const auto frame = [&](bool isMeasured) {
        const double start = Time::Steady();
        const double cpuStart = ThreadCpuSeconds();
        const int64_t ticksBefore = manager.TickCount();
        World::Step(start - lastFrameStart);
        // The start of this frame, not its end: the time that the step itself took then belongs to
        // the next step and is not lost.
        lastFrameStart = start;
        // Both clocks are read before anything else is done, so that the benchmark's own work
        // stays out of the figures.
        const double cpu = ThreadCpuSeconds() - cpuStart;
        const double wall = Time::Steady() - start;
        const Engine::TransportCounters counters = manager.Server().Counters();
        const uint64_t datagrams = counters.datagramsSent - lastCounters.datagramsSent;
        const uint64_t bytes = counters.bytesSent - lastCounters.bytesSent;
        lastCounters = counters;
        floor.Post(datagrams, bytes, isMeasured);
        if (isMeasured) {
            const int64_t ticks = manager.TickCount() - ticksBefore;
            measure.frameMilliseconds.push_back(wall * 1000);
            measure.frameCpuMilliseconds.push_back(cpu * 1000);
            if (ticks == 1)
                measure.oneTickFrameMilliseconds.push_back(wall * 1000);
            // The last place gathers everything from four up: a frame of six ticks counts in place
            // 4.
            ++measure.framesByTicks[std::clamp<int64_t>(ticks, 0, 4)];
            measure.cpuSeconds += cpu;
            measure.datagrams += datagrams;
            measure.bytes += bytes;
            measure.ticks += ticks;
        }
        // Emptied in every frame, measured or not, since a bot process would block on a full pipe
        // and stop playing.
        for (BotProcess& process : processes)
            process.Read();
        // A step that took 12 ms leaves about 38 of the tick's 50 ms to sleep. After an overrun
        // the wait is 0 and the next frame starts at once.
        std::this_thread::sleep_for(
            std::chrono::duration<double>(std::max(start + TICK_SECONDS - Time::Steady(), 0.0)));
    };

    const double joinStart = Time::Steady();
    // Running out of time here is not an error yet. The run goes on with those who came, and is
    // failed after its figures are printed.
    while (playersInGame() < options.players && Time::Steady() < joinStart + joinSeconds)
        frame(false);
    const double joinTime = Time::Steady() - joinStart;
    const int joined = playersInGame();

    const double rssStart = ResidentMegabytes();
    const double measureStart = Time::Steady();
    const int64_t skippedBefore = manager.SkippedTicks();
    std::vector<double> residentMegabytes;
    double entitiesInSight = 0;
    int sightSamples = 0;
    double nextSample = measureStart + 1;
    while (Time::Steady() < measureStart + options.seconds) {
        frame(true);
        if (Time::Steady() >= nextSample) {
            // Moves on by a whole second rather than to a second from now, so that late frames do
            // not make the samples drift.
            nextSample += 1;
            size_t seen = 0;
            int players = 0;
            for (const auto& [connectionId, player] : manager.Players().All()) {
                // The host's own connection and players who are not ready yet would distort the
                // average.
                if (!manager.IsOwnConnection(connectionId) && player.IsReady()) {
                    seen += player.subscriptions.size();
                    ++players;
                }
            }
            residentMegabytes.push_back(ResidentMegabytes());
            // The average over the players of this moment. The samples are averaged again for the
            // printed figure.
            entitiesInSight += players > 0 ? static_cast<double>(seen) / players : 0;
            ++sightSamples;
        }
    }
    // The last frame may run past the time asked for, so the rates use the time that really
    // passed.
    measure.seconds = Time::Steady() - measureStart;
    measure.skippedTicks = manager.SkippedTicks() - skippedBefore;
    const double rssEnd = ResidentMegabytes();
    // Counted before the bots are told anything, so that those who leave in the farewell are not
    // missed here.
    const int inGameAtEnd = playersInGame();

    // Tells the bots to stop striking. The frames that follow let the last rewards reach them.
    for (const BotProcess& process : processes)
        kill(process.pid, SIGUSR1);
    const double peaceEnd = Time::Steady() + PEACE_SECONDS;
    while (Time::Steady() < peaceEnd)
        frame(false);
    // Fixed before the farewell, so that a death during it cannot stand without a reward in the
    // bots' tallies.
    const int64_t totalKills = kills;
    EndBots(processes, [&] { frame(false); });

    // Adds up one figure over the bot processes. A process that did not print it adds 0.
    const auto sum = [&](std::string_view name) {
        int64_t total = 0;
        for (const BotProcess& process : processes)
            total += process.Figure(name);
        return total;
    };
    // May block until the sending thread has caught up, which is harmless now that nothing is
    // measured any more.
    measure.floorSeconds = floor.Finish();
    // At least 1, so that a run without a tick does not divide by zero.
    const double ticks = static_cast<double>(std::max<int64_t>(measure.ticks, 1));
    const double cpuPerTick = measure.cpuSeconds * 1000 / ticks;
    const double floorPerTick = measure.floorSeconds * 1000 / ticks;
    fmt::print("host: {}\nplayers: {}\nmonsters: {}\nmap_side_m: {:.0f}\nbot_processes: {}\n",
               options.dedicated ? "dedicated" : "lan", options.players, options.monsters, side, processCount);
    fmt::print("join_seconds: {:.1f}\nplayers_joined: {}\nplayers_in_game: {}\nbots_joined: {}\n", joinTime, joined,
               inGameAtEnd, sum("bots_joined"));
    fmt::print("entities_in_sight: {:.1f}\nkills: {}\nkill_rewards: {}\nattacks: {}\npickups_tried: {}\n",
               sightSamples > 0 ? entitiesInSight / sightSamples : 0, totalKills, sum("kill_rewards"), sum("attacks"),
               sum("pickups_tried"));
    fmt::print("seconds: {:.1f}\nticks_per_second: {:.2f}\n", measure.seconds, ticks / measure.seconds);
    fmt::print("frame_mean_ms: {:.2f}\nframe_p99_ms: {:.2f}\nframe_max_ms: {:.2f}\n",
               measure.frameMilliseconds.empty()
                   ? 0
                   : std::accumulate(measure.frameMilliseconds.begin(), measure.frameMilliseconds.end(), 0.0) /
                         static_cast<double>(measure.frameMilliseconds.size()),
               Percentile(measure.frameMilliseconds, 0.99), Percentile(measure.frameMilliseconds, 1));
    const auto& byTicks = measure.framesByTicks;
    fmt::print("frame_cpu_p99_ms: {:.2f}\none_tick_frame_p99_ms: {:.2f}\nframes_by_ticks: {} {} {} {} {}\n",
               Percentile(measure.frameCpuMilliseconds, 0.99), Percentile(measure.oneTickFrameMilliseconds, 0.99),
               byTicks[0], byTicks[1], byTicks[2], byTicks[3], byTicks[4]);
    const auto frames = static_cast<double>(measure.frameMilliseconds.size());
    // Frames that ran at least one tick. With 600 frames, 20 of them without a tick, and 590
    // ticks, the figure below is 590 / 580, or 1.017; 1 means that no frame had to catch up.
    const double tickFrames = frames - static_cast<double>(byTicks[0]);
    fmt::print("frames_per_second: {:.1f}\nticks_per_tick_frame: {:.3f}\nskipped_ticks: {}\nframe_p50_ms: {:.2f}\n",
               frames / measure.seconds, tickFrames > 0 ? static_cast<double>(measure.ticks) / tickFrames : 0,
               measure.skippedTicks, Percentile(measure.frameMilliseconds, 0.5));
    // The ratio tells how many times the bare cost of sending the whole tick takes: 12 ms over a
    // floor of 3 ms prints 4. Without a floor it prints 0.
    fmt::print("cpu_ms_per_tick: {:.2f}\nsend_floor_ms_per_tick: {:.2f}\ncpu_to_send_floor: {:.2f}\n", cpuPerTick,
               floorPerTick, floorPerTick > 0 ? cpuPerTick / floorPerTick : 0);
    fmt::print("datagrams_per_tick: {:.0f}\nbytes_per_player_per_second: {:.0f}\n",
               static_cast<double>(measure.datagrams) / ticks,
               static_cast<double>(measure.bytes) / std::max(inGameAtEnd, 1) / measure.seconds);
    // Drops lie for two minutes and pools fill up, so memory grows for a while before it levels off.
    std::string quarters;
    // Picks the samples at a quarter, half, three quarters and the end. Of 30 samples these are
    // places 7, 14, 21 and 29.
    for (const int quarter : {1, 2, 3, 4}) {
        if (!residentMegabytes.empty())
            quarters += fmt::format(" {:.1f}", residentMegabytes[(residentMegabytes.size() - 1) * quarter / 4]);
    }
    fmt::print("rss_start_mb: {:.1f}\nrss_quarters_mb:{}\nrss_end_mb: {:.1f}\npeak_rss_mb: {:.1f}\n", rssStart,
               quarters, rssEnd,
               PeakResidentMegabytes(std::accumulate(residentMegabytes.begin(), residentMegabytes.end(),
                                                     std::max(rssStart, rssEnd),
                                                     [](double a, double b) { return std::max(a, b); })));
    // quick_exit need not flush standard output, and the figures would be lost if it goes to a
    // file or a pipe.
    std::fflush(stdout);

    // A run that did not put all its players in does not stand for that many players.
    const bool isEveryoneIn =
        joined == options.players && inGameAtEnd == options.players && sum("bots_joined") == options.players;
    // Checked after the printing, so that a failed run still shows its figures.
    if (!isEveryoneIn) {
        fmt::print(stderr, "bench-crowd: {} of the {} players joined and {} were in the game at the end\n", joined,
                   options.players, inGameAtEnd);
        std::quick_exit(EXIT_FAILURE);
    }
    // The rewards may outnumber the kills but not fall short of them. A run without a kill fails
    // as well, since it shows nothing about rewards.
    if (options.check && !(totalKills > 0 && sum("kill_rewards") >= totalKills)) {
        fmt::print(stderr, "bench-crowd: no kill, or a kill went unrewarded\n");
        std::quick_exit(EXIT_FAILURE);
    }
    std::quick_exit(EXIT_SUCCESS);
}

} // namespace Orvane::Crowd
