#include "mmo/client/CentralFixture.h"
#include "mmo/servers/MapSpawnNetworkManager.h"

#include <csignal>
#include <fstream>
#include <sys/stat.h>

namespace Orvane::MMO::Testing {
namespace {

class MapSpawn : public CentralFixture {
protected:
    MapSpawnNetworkManager* spawner = nullptr;

    void SetUp() override {
        CentralFixture::SetUp();
        // A stand-in for the map server's program: it notes its arguments and its secret, then waits.
        const std::filesystem::path script = DataFolder() / "map-server.sh";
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
        spawner->startPort = 8000;
        spawner->spawnMaps = {MapIdOf("vale"), MapIdOf("vale")};
        spawner->childArguments = {"-databaseManagerPort", "6100"};
        spawner->childEnvironment = {std::string("ORVANE_CLUSTER_CONNECT_KEY=") + CLUSTER_KEY};
    }

    void TearDown() override {
        spawner->Clean();
        CentralFixture::TearDown();
    }

    std::string Noted(std::string_view what, int32_t pid) {
        std::string text;
        EXPECT_TRUE(Eventually([&] {
            std::ifstream file(DataFolder() / fmt::format("{}-{}", what, pid));
            return file && std::getline(file, text);
        }));
        return text;
    }

    static bool Runs(int32_t pid) { return pid > 0 && kill(pid, 0) == 0; }
};

TEST_F(MapSpawn, ItStartsEachMapOnceByArgumentsWithItsSecretInTheEnvironment) {
    ASSERT_TRUE(spawner->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().size() == 1; }));
    const int32_t pid = spawner->ProcessOfMap(MapIdOf("vale"));
    ASSERT_TRUE(Runs(pid));
    const std::string arguments = Noted("args", pid);
    EXPECT_EQ(arguments, fmt::format("-headless -startMapServer -mapId {} -mapPort 8000 -machineAddress 127.0.0.1 "
                                     "-centralAddress 127.0.0.1 -clusterPort {} -databaseManagerPort 6100",
                                     MapIdOf("vale"), ClusterPort()));
    EXPECT_EQ(arguments.find(CLUSTER_KEY), std::string::npos);
    EXPECT_EQ(Noted("env", pid), CLUSTER_KEY);

    // The central server goes and comes back: the spawner joins again and starts nothing twice.
    central->clusterServerPort = ClusterPort();
    central->StopServer();
    ASSERT_TRUE(central->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->Cluster().IsRegistered(); }, 30));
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
    ASSERT_TRUE(Eventually([&] { return spawner->RestartingSceneCount() == 1; }));
    ASSERT_TRUE(Eventually([&] {
        const int32_t now = spawner->ProcessOfMap(MapIdOf("vale"));
        return now != 0 && now != first;
    }));
    const int32_t second = spawner->ProcessOfMap(MapIdOf("vale"));
    EXPECT_NE(Noted("args", second).find("-mapPort 8000"), std::string::npos);
    EXPECT_FALSE(Runs(first));

    spawner->Clean();
    EXPECT_TRUE(spawner->Processes().empty());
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
    std::ofstream(stubborn) << "#!/bin/sh\n"
                               "trap '' TERM\n"
                               "echo \"$@\" > \"$(dirname \"$0\")/args-$$\"\n"
                               "exec sleep 60\n";
    chmod(stubborn.c_str(), 0755);
    spawner->exePath = stubborn.string();
    ASSERT_TRUE(spawner->StartServer());
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().size() == 1; }));
    const int32_t pid = spawner->ProcessOfMap(MapIdOf("vale"));
    Noted("args", pid);

    const double before = Engine::Time::Steady();
    spawner->Clean();
    EXPECT_LT(Engine::Time::Steady() - before, 1.0);
    EXPECT_TRUE(spawner->Processes().empty());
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
    EXPECT_EQ(spawner->ExePath(), spawner->exePath);
    ASSERT_TRUE(spawner->StartServer());
    EXPECT_FALSE(spawner->useWebSocket);
    EXPECT_FALSE(spawner->Server().useWebSocket);
    EXPECT_EQ(spawner->maxConnections, INT32_MAX);
    EXPECT_EQ(spawner->Server().maxConnections, INT32_MAX);
    ASSERT_TRUE(Eventually([&] { return spawner->Processes().size() == 1; }));
    EXPECT_TRUE(Runs(spawner->ProcessOfMap(MapIdOf("vale"))));
}

TEST_F(MapSpawn, InstancesAreRefusedWithTheirReason) {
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
    StepSeconds(1.5);
    EXPECT_TRUE(spawner->Processes().empty());
    EXPECT_EQ(spawner->FreePortCount(), 1u);
    // It never registered, so the central server's answer is still to come.
    EXPECT_TRUE(answer.IsRunning());

    spawner->exePath = (DataFolder() / "missing").string();
    EXPECT_EQ(spawner->SpawnMap({.mapId = MapIdOf("vale"), .instanceId = "i-2"}),
              UITextKeys::UI_ERROR_CANNOT_EXCUTE_MAP_SERVER);
    EXPECT_EQ(spawner->FreePortCount(), 1u);
    TakeErrors();
    TakeWarnings();
}

} // namespace
} // namespace Orvane::MMO::Testing
