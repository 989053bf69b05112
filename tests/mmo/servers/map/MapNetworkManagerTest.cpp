/*
 * Checks what a map server's network manager says about itself, which handlers it ends up with,
 * and how a warp message moves a client. The fixture boots the game to its home scene, and every
 * test then adds a manager to a fresh object. The warp test starts a client, hands it the message
 * directly and records scene loads through a callback until the client stops.
 */
#include "mmo/servers/map/MapNetworkManager.h"
#include "../../client/CentralFixture.h"
#include "host/registries/DefaultServerBuildingHandlers.h"
#include "host/registries/DefaultServerPartyHandlers.h"
#include "mmo/servers/handlers/MMOServerMailMessageHandlers.h"
#include "mmo/servers/map/MMOServerUserHandlers.h"
#include "network/GameNetworkingConsts.h"
#include "network/handlers/IServerMailHandlers.h"

namespace Orvane::MMO::Testing {
namespace {

/// A mail box of the scene's own.
class SceneMailHandlers : public Component, public IServerMailHandlers {
public:
    Engine::Task<bool> SendMail(Mail mail) override { co_return false; }
};

/// Reaches what the networked-object layer calls.
class MapClient : public MapNetworkManager {
public:
    using MapNetworkManager::HandleWarpAtClient;
};

class MapManager : public EngineTest {
public:
    // Types and content are in place before SetUp loads a scene that needs them.
    MapManager() {
        RegisterGameTypes();
        RegisterServerTypes();
        MountShippedContent();
    }
    ~MapManager() override { ResetGame(); }

    // A fatal ASSERT returns from its function, which is not possible in a constructor, so the
    // boot waits here. Loading init leads on to home.
    void SetUp() override {
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
    }
};

TEST_F(MapManager, ItReportsItselfAsTheServerOfItsMapUntilItRunsAnInstance) {
    auto* map = Engine::World::Create("Map")->AddComponent<MapNetworkManager>();
    map->SetMapInfo(CentralFixture::MapIdOf("vale"));
    EXPECT_FALSE(map->IsInstanceMap());
    EXPECT_EQ(map->PeerType(), CentralServerPeerType::MapServer);
    EXPECT_EQ(map->AppExtra(), CentralFixture::MapIdOf("vale"));

    // The instance id takes over both answers: the peer type changes, and AppExtra gives this id
    // in place of the map's.
    map->SetMapInstanceId("instance-7");
    EXPECT_TRUE(map->IsInstanceMap());
    EXPECT_EQ(map->PeerType(), CentralServerPeerType::InstanceMapServer);
    EXPECT_EQ(map->AppExtra(), "instance-7");
    map->SetMapInstanceId("");
    EXPECT_EQ(map->PeerType(), CentralServerPeerType::MapServer);

    // Its address is its machine's, however it takes players.
    map->machineAddress = "10.0.0.5";
    map->useWebSocket = map->webSocketSecure = true;
    EXPECT_EQ(map->AppAddress(), "10.0.0.5");
}

TEST_F(MapManager, AHandlerThatTheSceneCarriesStaysAndTheOthersAreTheMapServers) {
    SceneObject* object = Engine::World::Create("Map");
    // On the object before the manager and before the first step, so the manager finds this
    // handler and keeps it in the mail slot.
    auto* own = object->AddComponent<SceneMailHandlers>();
    auto* map = object->AddComponent<MapNetworkManager>();
    Step();
    EXPECT_EQ(map->ServerMailHandlers(), own);
    EXPECT_TRUE(dynamic_cast<MMOServerUserHandlers*>(map->ServerUserHandlers()));
    EXPECT_EQ(dynamic_cast<MMOServerUserHandlers*>(map->ServerUserHandlers())->Manager(), map);
    EXPECT_TRUE(dynamic_cast<MMOServerMailMessageHandlers*>(map->ServerMailMessageHandlers()));
    EXPECT_TRUE(dynamic_cast<DefaultServerBuildingHandlers*>(map->ServerBuildingHandlers()));
    EXPECT_TRUE(dynamic_cast<DefaultServerPartyHandlers*>(map->ServerPartyHandlers()));
    EXPECT_TRUE(map->ClientGameMessageHandlers());
}

TEST_F(MapManager, AWarpMovesTheClientToTheNewServerWithoutLoadingTheOfflineSceneAndLaterStopsStillLoadIt) {
    auto* map = Engine::World::Create("Map")->AddComponent<MapClient>();
    ASSERT_TRUE(map->StartClient("127.0.0.1", 47122));
    // Not the scene shown now, which would not be loaded again.
    map->offlineScene = "init";
    std::vector<std::string> loads;
    map->onLoadSceneStart.Add([&](const std::string& scene, bool, float) { loads.push_back(scene); });

    const std::vector<uint8_t> body =
        Engine::ToWireBytes(MMOWarpMessage{.networkAddress = "127.0.0.1", .networkPort = 47123});
    MessageContext warp{GameNetworkingConsts::Warp, Engine::SERVER_CONNECTION_ID, Engine::WireReader(body)};
    map->HandleWarpAtClient(warp);
    Step(2);
    EXPECT_TRUE(map->IsClient());
    EXPECT_EQ(map->networkPort, 47123);
    EXPECT_TRUE(loads.empty());
    // The warp goes without a load, but the offline scene must not stay cleared, or a later stop
    // would have nothing to load.
    EXPECT_FALSE(map->offlineScene.empty());

    // Named again so that the last check does not depend on what the warp left here.
    map->offlineScene = "init";
    map->StopClient();
    EXPECT_EQ(loads, std::vector<std::string>{"init"});
}

} // namespace
} // namespace Orvane::MMO::Testing
