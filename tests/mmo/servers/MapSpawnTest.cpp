/*
 * Runs a map-spawn server against a central server in the same process, with small shell scripts
 * standing in for the map server's program. The fixture configures the spawner but leaves it
 * stopped, so that a test can still change its settings before StartServer. Each script writes its
 * arguments to a file named after its process id; the tests take ids from the spawner and read
 * back from those files which map, port and instance a child was given. Ends, restarts and
 * refusals are then provoked with signals, marker files, held ports and missing programs, and
 * awaited by polling while the game's clock is stepped.
 */
#include "mmo/client/CentralFixture.h"
#include "mmo/servers/MapSpawnNetworkManager.h"
#include "support/HeldPort.h"
#include "support/ServerProcess.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace Orvane::MMO::Testing {
namespace {

// Holds the spawner under test and the helpers that look at its children from outside, through
// their files and process ids, so that the spawner's own account can be checked against what
// really runs.
class MapSpawn : public CentralFixture {
protected:
    MapSpawnNetworkManager* spawner = nullptr;
    /// The first port of the range that the map servers take, from the system.
    int32_t firstPort = 0;

    // The base comes first, as the data folder, the map ids and the cluster port are taken from
    // it. Nothing is started here.
    void SetUp() override {
        CentralFixture::SetUp();
        // A stand-in for the map server's program: it notes its arguments and its secret, then waits.
        const std::filesystem::path script = DataFolder() / "map-server.sh";
        // In the script `$$` is the shell's process id, and `exec` keeps that id for the sleep, so
        // the files carry the same id that the spawner reports. The temporary stream closes at the
        // end of the statement, so the script is complete before anything runs it.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "echo \"$@\" > \"$(dirname \"$0\")/args-$$\"\n"
                                 "printenv ORVANE_CLUSTER_CONNECT_KEY > \"$(dirname \"$0\")/env-$$\"\n"
                                 "exec sleep 60\n";
        chmod(script.c_str(), 0755);
        spawner = Engine::World::Create("Spawner")->AddComponent<MapSpawnNetworkManager>();
        spawner->networkPort = 0;
        spawner->clusterServerPort = ClusterPort();
        spawner->clusterConnectKey = CLUSTER_KEY;
        spawner->exePath = script.string();
        firstPort = Orvane::Testing::ServerProcess::FreePorts(Orvane::Testing::ServerProcess::SPAWNED_PORTS);
        spawner->startPort = firstPort;
        // The same map twice on purpose: the tests expect a single process for it.
        spawner->spawnMaps = {MapIdOf("vale"), MapIdOf("vale")};
        spawner->childArguments = {"-databaseManagerPort", "6100"};
        spawner->childEnvironment = {std::string("ORVANE_CLUSTER_CONNECT_KEY=") + CLUSTER_KEY};
    }

    // Ends the children while the spawner still exists. A test may have called Clean already; a
    // second call does no harm.
    void TearDown() override {
        spawner->Clean();
        CentralFixture::TearDown();
    }

    // Waits for a child's note and returns its first line: for "args" and process 4242 it reads
    // the file args-4242. A file that is there but still empty makes getline fail, so the wait
    // goes on. If nothing comes in time, the expectation fails and the text is empty.
    std::string Noted(std::string_view what, int32_t pid) {
        std::string text;
        EXPECT_TRUE(Eventually([&] {
            std::ifstream file(DataFolder() / fmt::format("{}-{}", what, pid));
            return file && std::getline(file, text);
        }));
        return text;
    }

    // Signal 0 is not delivered; it just asks whether the process exists. An id of 0 would mean
    // the caller's own process group, hence the first check. A child that has ended but has not
    // been waited for still counts as existing, so false also means that it was reaped.
    static bool Runs(int32_t pid) { return pid > 0 && kill(pid, 0) == 0; }

    /// A stand-in whose first line, run before it goes on, is the given one.
    std::string Script(std::string_view name, std::string_view first) const {
        const std::filesystem::path script = DataFolder() / name;
        // The arguments are written before the given line, so PortOf works even for a script that
        // exits there.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "echo \"$@\" > \"$(dirname \"$0\")/args-$$\"\n"
                              << first << "\n"
                              << "exec sleep 60\n";
        chmod(script.c_str(), 0755);
        return script.string();
    }

    // The text sought is 9 characters long, and stoi stops at the space after the number:
    // "-mapPort 7001 -machineAddress" gives 7001. Without the argument the answer is 0.
    int32_t PortOf(int32_t pid) {
        const std::string arguments = Noted("args", pid);
        const size_t at = arguments.find("-mapPort ");
        return at == std::string::npos ? 0 : std::stoi(arguments.substr(at + 9));
    }

    /// Steps the game's clock fifty times as fast as the machine's, so that the pauses between starts pass quickly.
    static bool Hastily(const std::function<bool()>& condition, double maxSeconds = 30) {
        // The limit is in the machine's seconds, not the game's: 2 of them let about 100 game
        // seconds pass.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step(5);
        }
        return true;
    }
};

TEST_F(MapSpawn, ItStartsEachMapOnceByArgumentsWithItsSecretInTheEnvironment) {
    ASSERT_TRUE(spawner->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().size() == 1; }));
    const int32_t pid = spawner->ProcessOfMap(MapIdOf("vale"));
    ASSERT_TRUE(Runs(pid));
    const std::string arguments = Noted("args", pid);
    EXPECT_EQ(arguments, fmt::format("-headless -startMapServer -mapId {} -mapPort {} -machineAddress 127.0.0.1 "
                                     "-centralAddress 127.0.0.1 -clusterPort {} -databaseManagerPort 6100",
                                     MapIdOf("vale"), firstPort, ClusterPort()));
    // Other users of a machine can usually read a process's command line, so the key must not be
    // in it.
    EXPECT_EQ(arguments.find(CLUSTER_KEY), std::string::npos);
    EXPECT_EQ(Noted("env", pid), CLUSTER_KEY);

    // The central server goes and comes back: the spawner joins again and starts nothing twice.
    central->clusterServerPort = ClusterPort();
    central->StopServer();
    ASSERT_TRUE(central->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->Cluster().IsRegistered(); }, 30));
    // Leaves time for a second start to show, if joining again caused one.
    StepSeconds(0.5);
    EXPECT_EQ(spawner->Processes(), std::vector<int32_t>{pid});
    TakeWarnings();
}

TEST_F(MapSpawn, AKilledMapServerStartsAgainOnItsPortAndACleanEndsThemAll) {
    ASSERT_TRUE(spawner->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().size() == 1; }));
    const int32_t first = spawner->ProcessOfMap(MapIdOf("vale"));
    Noted("args", first);
    ASSERT_EQ(kill(first, SIGKILL), 0);
    // The pending restart is awaited before the new process, since it is gone again once the map
    // has been restarted.
    ASSERT_TRUE(Eventually([&] { return spawner->RestartingSceneCount() == 1; }));
    ASSERT_TRUE(Eventually([&] {
        const int32_t now = spawner->ProcessOfMap(MapIdOf("vale"));
        return now != 0 && now != first;
    }));
    const int32_t second = spawner->ProcessOfMap(MapIdOf("vale"));
    EXPECT_EQ(PortOf(second), firstPort);
    EXPECT_FALSE(Runs(first));

    spawner->Clean();
    EXPECT_TRUE(spawner->Processes().empty());
    // Clean empties the list at once, but the process ends a little later, so its end has to be
    // awaited.
    EXPECT_TRUE(Eventually([&] { return !Runs(second); }));
    EXPECT_EQ(spawner->PortCounter(), -1);
    EXPECT_EQ(spawner->FreePortCount(), 0u);
    EXPECT_EQ(spawner->RestartingSceneCount(), 0u);
    spawner->Clean();
    EXPECT_TRUE(spawner->Processes().empty());
    TakeWarnings();
}

TEST_F(MapSpawn, ACleanDoesNotHoldTheFrameForAMapServerSlowToEnd) {
    // This one lets the request to end go by: only the kill after the grace ends it.
    const std::filesystem::path stubborn = DataFolder() / "stubborn-map-server.sh";
    // A signal ignored by the shell stays ignored across `exec`, so the sleep lets the request go
    // by as well.
    std::ofstream(stubborn) << "#!/bin/sh\n"
                               "trap '' TERM\n"
                               "echo \"$@\" > \"$(dirname \"$0\")/args-$$\"\n"
                               "exec sleep 60\n";
    chmod(stubborn.c_str(), 0755);
    spawner->exePath = stubborn.string();
    ASSERT_TRUE(spawner->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().size() == 1; }));
    const int32_t pid = spawner->ProcessOfMap(MapIdOf("vale"));
    // The arguments are noted after the trap is set, so once they can be read the child is sure to
    // ignore the request. Without this wait, Clean could end it before the trap.
    Noted("args", pid);

    const double before = Engine::Time::Steady();
    spawner->Clean();
    EXPECT_LT(Engine::Time::Steady() - before, 1.0);
    EXPECT_TRUE(spawner->Processes().empty());
    // Already off the list, yet still alive: the spawner goes on ending it in the background.
    EXPECT_TRUE(Runs(pid));
    // A process that stops waits on this count, and leaves only once the kill has ended the child.
    EXPECT_EQ(spawner->EndingCount(), 1);
    EXPECT_TRUE(
        Eventually([&] { return spawner->EndingCount() == 0; }, MapSpawnNetworkManager::STOP_GRACE_SECONDS + 5));
    EXPECT_FALSE(Runs(pid));
    TakeWarnings();
}

TEST_F(MapSpawn, ItListensOnThePlainTransportForAnyNumberAndRunsTheOverridingProgram) {
    spawner->useWebSocket = true;
    spawner->maxConnections = 4;
    spawner->isOverrideExePath = true;
    spawner->overrideExePath = spawner->exePath;
    spawner->exePath = (DataFolder() / "missing").string();
    // Before the start this is still the plain path, although the override is set. That path names
    // no file, so the process found running at the end can only come from the overriding program.
    EXPECT_EQ(spawner->ExePath(), spawner->exePath);
    ASSERT_TRUE(spawner->StartServer());
    // StartServer overwrites both settings, in the spawner's own fields as well as in its server:
    // the 4 set above becomes INT32_MAX.
    EXPECT_FALSE(spawner->useWebSocket);
    EXPECT_FALSE(spawner->Server().useWebSocket);
    EXPECT_EQ(spawner->maxConnections, INT32_MAX);
    EXPECT_EQ(spawner->Server().maxConnections, INT32_MAX);
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().size() == 1; }));
    EXPECT_TRUE(Runs(spawner->ProcessOfMap(MapIdOf("vale"))));
}

TEST_F(MapSpawn, InstancesAreRefusedWithTheirReason) {
    // Asked before StartServer, so the refusal comes from the spawner's state and not from the
    // map.
    EXPECT_EQ(spawner->SpawnMap({.mapId = MapIdOf("vale"), .instanceId = "i-1"}), UITextKeys::UI_ERROR_APP_NOT_READY);
    spawner->spawnMaps = {"no-such-map"};
    ASSERT_TRUE(spawner->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->Cluster().IsRegistered(); }));
    EXPECT_TRUE(spawner->Processes().empty());
    EXPECT_EQ(spawner->SpawnMap({.mapId = ""}), UITextKeys::UI_ERROR_EMPTY_SCENE_NAME);
    EXPECT_EQ(spawner->SpawnMap({.mapId = "no-such-map"}), UITextKeys::UI_ERROR_EMPTY_SCENE_NAME);

    // An instance, asked for through the central server, runs on the next port and never comes back.
    const Engine::Task<ResponseSpawnMapMessage> answer =
        central->Cluster().SpawnInstance({.mapId = MapIdOf("vale"), .instanceId = "i-1"});
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().size() == 1; }));
    const int32_t instance = spawner->Processes().front();
    EXPECT_NE(Noted("args", instance).find("-instanceId i-1 -instancePositionX 0"), std::string::npos);
    kill(instance, SIGKILL);
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().empty(); }));
    // Time in which a restart would show; a map's server would be started again, an instance's is
    // not.
    StepSeconds(1.5);
    EXPECT_TRUE(spawner->Processes().empty());
    // The ended instance has given its port back for the next start.
    EXPECT_EQ(spawner->FreePortCount(), 1u);
    // It never registered, so the central server's answer is still to come.
    EXPECT_TRUE(answer.IsRunning());

    spawner->exePath = (DataFolder() / "missing").string();
    EXPECT_EQ(spawner->SpawnMap({.mapId = MapIdOf("vale"), .instanceId = "i-2"}),
              UITextKeys::UI_ERROR_CANNOT_EXCUTE_MAP_SERVER);
    // Still 1: the failed start took no port away for good.
    EXPECT_EQ(spawner->FreePortCount(), 1u);
    TakeErrors();
    TakeWarnings();
}

TEST_F(MapSpawn, APortThatAnotherProgramHoldsIsPassedByUntilItIsLetGoAndAMapThatLostItsPortStartsAtOnceOnAnother) {
    // This map server ends with a failure once the test lets it, as one that could not listen would.
    spawner->exePath =
        Script("losing-map-server.sh", "while [ ! -e \"$(dirname \"$0\")/go-$$\" ]; do sleep 0.02; done\n"
                                       "case \" $* \" in *\" -instanceId \"*) ;; *) exit 1;; esac");
    ASSERT_TRUE(spawner->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().size() == 1; }));
    const int32_t first = spawner->ProcessOfMap(MapIdOf("vale"));
    ASSERT_EQ(PortOf(first), firstPort);

    // Another program takes the port, and the map server ends on it.
    auto held = std::make_unique<Orvane::Testing::HeldPort>(firstPort);
    const double let = Engine::Time::UnscaledNow();
    // Opening the stream creates the empty file, which is all that the script looks for. The
    // second server never gets one, so it is still running at the end.
    std::ofstream(DataFolder() / fmt::format("go-{}", first));
    ASSERT_TRUE(Eventually([&] {
        const int32_t now = spawner->ProcessOfMap(MapIdOf("vale"));
        return now != 0 && now != first;
    }));
    EXPECT_LT(Engine::Time::UnscaledNow() - let, MapSpawnNetworkManager::FIRST_RESTART_SECONDS)
        << "with no pause: the port was the reason";
    const int32_t second = spawner->ProcessOfMap(MapIdOf("vale"));
    EXPECT_EQ(PortOf(second), firstPort + 1);
    const std::string inUse = std::strerror(EADDRINUSE);
    EXPECT_EQ(spawner->HeldPorts(), (std::map<int32_t, std::string>{{firstPort, inUse}}));
    // The port passed by is listed as held and is not counted among the free ones.
    EXPECT_EQ(spawner->FreePortCount(), 0u);
    EXPECT_THAT(
        TakeWarnings(),
        testing::IsSupersetOf(
            {fmt::format("Passing by port {}, which cannot be had ({}): another program may hold it", firstPort, inUse),
             fmt::format("The server of map \"{}\" ended (status 1): its port {} cannot be had ({})", MapIdOf("vale"),
                         firstPort, inUse)}));

    // While it is held, an instance goes on past it; once it is let go, the next one has it.
    const auto instancePort = [&](const std::string& instanceId) {
        // SpawnMap answers with a result and no process id, so the new child is the one missing
        // from the list taken before. The 0 returned if there is none matches no expected port.
        const std::vector<int32_t> before = spawner->Processes();
        EXPECT_EQ(spawner->SpawnMap({.mapId = MapIdOf("vale"), .instanceId = instanceId}), UITextKeys::NONE);
        for (const int32_t pid : spawner->Processes()) {
            if (std::ranges::find(before, pid) == before.end()) {
                return PortOf(pid);
            }
        }
        return 0;
    };
    EXPECT_EQ(instancePort("i-1"), firstPort + 2);
    held.reset();
    // The port let go is preferred to a new one, which would have been firstPort + 3.
    EXPECT_EQ(instancePort("i-2"), firstPort);
    EXPECT_TRUE(spawner->HeldPorts().empty());
    EXPECT_TRUE(Runs(second));
    TakeWarnings();
}

TEST_F(MapSpawn, AMapWhoseServerKeepsFailingIsGivenUpWithItsReasonAndTheOthersRunOn) {
    const std::string hollow = MapIdOf("hollow");
    spawner->spawnMaps = {MapIdOf("vale"), hollow};
    // Exits for the one map and sleeps for the other, so both run the same program and differ just
    // in their arguments.
    spawner->exePath =
        Script("failing-map-server.sh", fmt::format("case \" $* \" in *\" -mapId {} \"*) exit 1;; esac", hollow));
    ASSERT_TRUE(spawner->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->ProcessOfMap(MapIdOf("vale")) != 0; }));
    const int32_t vale = spawner->ProcessOfMap(MapIdOf("vale"));

    ASSERT_TRUE(Hastily([&] { return spawner->HasGivenUp(hollow); }));
    // Exactly one error for the whole series; the single failures are warnings, counted below.
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(fmt::format(
                    "The server of map \"{}\" could not start: it failed {} times in a row, and the last time it ended "
                    "(status 1); its own lines above say more. It is not started again until the map-spawn server is "
                    "restarted; the other maps are served as before",
                    hollow, MapSpawnNetworkManager::MAX_START_FAILURES)));
    const std::vector<std::string> warnings = TakeWarnings();
    EXPECT_EQ(std::ranges::count(warnings, fmt::format("The server of map \"{}\" ended (status 1)", hollow)),
              MapSpawnNetworkManager::MAX_START_FAILURES);

    // Nothing starts it again, and the other map's server runs on as it did.
    EXPECT_FALSE(Hastily([&] { return spawner->ProcessOfMap(hollow) != 0; }, 2));
    EXPECT_EQ(spawner->RestartingSceneCount(), 0u);
    // The same process id as before the failures: the other map's server was not restarted along
    // the way.
    EXPECT_EQ(spawner->Processes(), std::vector<int32_t>{vale});
    EXPECT_TRUE(Runs(vale));
    EXPECT_FALSE(spawner->HasGivenUp(MapIdOf("vale")));
}

} // namespace
} // namespace Orvane::MMO::Testing
