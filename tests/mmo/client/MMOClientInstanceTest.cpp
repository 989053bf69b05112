/*
 * Checks how the client instance keeps the login in GameSession through logins, token checks,
 * logouts, lost connections and moves between a central and a map server. The fixture puts the
 * instance and its central manager on one device object; the tests act through the instance, wait
 * with Eventually for a callback or event, and then read the session. The session and the chosen
 * server are static and outlive a test, so ClearClientData is called before and after each one.
 * LogInThroughInstance needs ConnectInstance to have run first.
 */
#include "mmo/client/MMOClientInstance.h"
#include "CentralFixture.h"
#include "gamedata/GameSession.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "network/actions/ClientGenericActions.h"

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;

/// A player's device with its client instance, and a central server for it.
class ClientInstance : public CentralFixture {
public:
    MMOClientInstance* instance = nullptr;
    // The same manager that the instance uses, so a helper given `*player` acts over the
    // instance's own connection and login.
    CentralNetworkManager* player = nullptr;

    void SetUp() override {
        CentralFixture::SetUp();
        MMOClientInstance::ClearClientData();
        SceneObject* device = Engine::World::Create("Online");
        player = device->AddComponent<CentralNetworkManager>();
        // The instance is added while the object is off, so that its manager is set before the
        // object is switched on. The singleton is checked only after that.
        device->SetActive(false);
        instance = device->AddComponent<MMOClientInstance>();
        instance->centralNetworkManager = player;
        device->SetActive(true);
        ASSERT_EQ(MMOClientInstance::Singleton(), instance);
    }
    void TearDown() override { MMOClientInstance::ClearClientData(); }

    void ConnectInstance() {
        instance->StartCentralClient("127.0.0.1", CentralPort());
        ASSERT_TRUE(Eventually([&] { return instance->IsConnectedToCentralServer(); }));
    }

    /// Logs in through the instance and waits until the login has been stored.
    void LogInThroughInstance(const std::string& name) {
        // Written straight into the database in memory, so no registration is needed. The id
        // follows from the name: "alice" becomes "u-alice", which the tests compare with.
        database.accounts[name] = {.userId = "u-" + name, .password = "pw"};
        bool answered = false;
        instance->RequestUserLogin(name, "pw", [&](auto&&...) { answered = true; });
        ASSERT_TRUE(Eventually([&] { return answered; }));
        // The flag is raised inside the callback, which runs before the login is stored, so a step
        // passes before the session is read.
        Step();
        ASSERT_EQ(GameSession::UserId, "u-" + name);
    }
};

TEST_F(ClientInstance, TheLoginIsStoredOnlyAfterTheScreensCallback) {
    ConnectInstance();
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    GameSession::UserId = "earlier";
    GameSession::SelectedCharacterId = "old-hero";

    // An optional tells a callback that has not run from one that read an empty id. The value left
    // in the session above makes the order visible: "earlier" inside the callback, "u-alice" after
    // it.
    std::optional<std::string> seenInCallback;
    instance->RequestUserLogin(
        "alice", "pw",
        [&](const Engine::ResponseContext&, AckResponseCode code, const ResponseUserLoginMessage& response) {
            EXPECT_EQ(code, AckResponseCode::Success);
            EXPECT_EQ(response.userId, "u-alice");
            seenInCallback = GameSession::UserId;
        });
    ASSERT_TRUE(Eventually([&] { return seenInCallback.has_value(); }));
    EXPECT_EQ(*seenInCallback, "earlier");
    EXPECT_EQ(GameSession::UserId, "u-alice");
    // The test knows no fixed token, so the stored one is compared with what the server holds for
    // the user's peer.
    EXPECT_EQ(GameSession::UserToken, central->FindUserPeer("u-alice")->accessToken);
    EXPECT_EQ(GameSession::SelectedCharacterId, "");

    // A wrong password, here refused as a second login, leaves the login empty.
    std::optional<AckResponseCode> failed;
    // The session still holds "u-alice" from the login above, so the empty values below show that
    // a failed login clears what was stored.
    instance->RequestUserLogin(
        "alice", "wrong",
        [&](const Engine::ResponseContext&, AckResponseCode code, const ResponseUserLoginMessage&) { failed = code; });
    ASSERT_TRUE(Eventually([&] { return failed.has_value(); }));
    EXPECT_NE(*failed, AckResponseCode::Success);
    EXPECT_EQ(GameSession::UserId, "");
    EXPECT_EQ(GameSession::UserToken, "");
}

TEST_F(ClientInstance, ATokenCheckKeepsTheCharacterAndALogoutClearsAllWhateverItsAnswer) {
    ConnectInstance();
    LogInThroughInstance("alice");
    // Kept aside because the refused check below empties the session, and the logout at the end
    // needs a login to clear.
    const std::string token = GameSession::UserToken;

    // The choice of a character is stored after its callback, whatever the answer.
    ASSERT_EQ(Create(*player, "Hero"), UITextKeys::NONE);
    const std::string heroId = database.characters.begin()->first;
    JoinCluster(CentralServerPeerType::MapServer, database.characters.begin()->second->CurrentMapName(), 9123);
    // The login left no character chosen, so the callback must still read an empty id, and the
    // hero's id may appear only once it has returned.
    std::optional<std::string> seenInCallback;
    instance->RequestSelectCharacter(heroId, [&](auto&&...) { seenInCallback = GameSession::SelectedCharacterId; });
    ASSERT_TRUE(Eventually([&] { return seenInCallback.has_value(); }));
    EXPECT_EQ(*seenInCallback, "");
    EXPECT_EQ(GameSession::SelectedCharacterId, heroId);

    bool validated = false;
    instance->RequestValidateAccessToken("u-alice", token, [&](auto&&...) { validated = true; });
    ASSERT_TRUE(Eventually([&] { return validated; }));
    Step();
    EXPECT_EQ(GameSession::UserId, "u-alice");
    EXPECT_EQ(GameSession::UserToken, token);

    std::optional<AckResponseCode> refused;
    // A refused token empties the user and the token but leaves the chosen character, unlike a
    // login or a logout, which clear that too.
    instance->RequestValidateAccessToken("u-alice", "forged",
                                         [&](const Engine::ResponseContext&, AckResponseCode code,
                                             const ResponseValidateAccessTokenMessage&) { refused = code; });
    ASSERT_TRUE(Eventually([&] { return refused.has_value(); }));
    EXPECT_NE(*refused, AckResponseCode::Success);
    Step();
    EXPECT_EQ(GameSession::UserId, "");
    EXPECT_EQ(GameSession::UserToken, "");
    EXPECT_EQ(GameSession::SelectedCharacterId, heroId);

    // Logged out on the server by now or not, the device forgets the login; a dropped connection times the answer out.
    GameSession::UserId = "u-alice";
    GameSession::UserToken = token;
    // Only the arrival of an answer is waited for. Its code is not checked, because the session
    // must end up empty either way.
    std::optional<AckResponseCode> loggedOut;
    instance->RequestUserLogout(
        [&](const Engine::ResponseContext&, AckResponseCode code, const Engine::EmptyMessage&) { loggedOut = code; });
    ASSERT_TRUE(Eventually([&] { return loggedOut.has_value(); }));
    Step();
    EXPECT_EQ(GameSession::UserId, "");
    EXPECT_EQ(GameSession::UserToken, "");
    EXPECT_EQ(GameSession::SelectedCharacterId, "");
}

TEST_F(ClientInstance, LosingTheCentralServerForgetsTheServerAndTheLogin) {
    ConnectInstance();
    LogInThroughInstance("alice");
    GameSession::SelectedCharacterId = "hero";
    MMOClientInstance::SelectedCentralAddress = "127.0.0.1";
    // ConnectInstance hands its address straight to the instance, so the chosen server is filled
    // in here to give the disconnect something to forget.
    MMOClientInstance::SelectedCentralPort = CentralPort();
    std::optional<UITextKeys> told;
    instance->onCentralClientDisconnected.Add(
        [&](Engine::DisconnectReason, Engine::SocketError, UITextKeys message) { told = message; });

    // The server's reason travels with the kick and must come out of the instance's own event
    // unchanged; the session is read once that event has been heard.
    central->KickClient(central->FindUserPeer("u-alice")->connectionId, UITextKeys::UI_ERROR_KICKED_FROM_SERVER);
    ASSERT_TRUE(Eventually([&] { return told.has_value(); }));
    EXPECT_EQ(*told, UITextKeys::UI_ERROR_KICKED_FROM_SERVER);
    EXPECT_EQ(GameSession::UserId, "");
    EXPECT_EQ(GameSession::UserToken, "");
    EXPECT_EQ(GameSession::SelectedCharacterId, "");
    EXPECT_EQ(MMOClientInstance::SelectedCentralAddress, "");
    EXPECT_EQ(MMOClientInstance::SelectedCentralPort, 0);
}

// ClientStopped is raised by hand in place of a map client's end, so no map server is needed. The
// instance passes it on to its own listeners and opens a central connection only when it has none.
TEST_F(ClientInstance, AStoppedMapClientBringsBackOneCentralConnectionWithTheLoginKept) {
    ConnectInstance();
    LogInThroughInstance("alice");
    int stops = 0;
    instance->onMapClientStopped.Add([&] { ++stops; });

    // Still connected: no second connection.
    ClientGenericActions::ClientStopped();
    EXPECT_EQ(stops, 1);
    // Ten steps give a second connection time to show itself; the server would then count 2
    // instead of 1.
    Step(10);
    EXPECT_TRUE(instance->IsConnectedToCentralServer());
    EXPECT_EQ(central->Server().ConnectionCount(), 1);

    // Entering a map stopped the central client; the login stays, and the map's end reconnects to the same server.
    bool stoppedRaised = false;
    instance->onCentralClientStopped.Add([&] { stoppedRaised = true; });
    instance->StopCentralClient();
    // Read with no wait in between, so the event has to be raised within StopCentralClient itself.
    EXPECT_TRUE(stoppedRaised);
    EXPECT_EQ(GameSession::UserId, "u-alice");
    ClientGenericActions::ClientStopped();
    ASSERT_TRUE(Eventually([&] { return instance->IsConnectedToCentralServer(); }));
    // No address is given for the reconnect, so the port shows that it went to the server of the
    // first connection.
    EXPECT_EQ(player->networkPort, CentralPort());
    EXPECT_EQ(GameSession::UserId, "u-alice");
}

TEST_F(ClientInstance, AMapServersOwnReasonForPuttingThePlayerOutEndsTheLoginWhileALostConnectionKeepsIt) {
    ConnectInstance();
    LogInThroughInstance("alice");
    GameSession::SelectedCharacterId = "c-alice";
    // A timeout without a message stands for a lost connection, after which the player may return
    // with the same login. The second call carries a message of the server's own, and that ends
    // the login.
    ClientGenericActions::ClientDisconnected(Engine::DisconnectReason::Timeout, {}, UITextKeys::NONE);
    EXPECT_EQ(GameSession::UserId, "u-alice");
    EXPECT_EQ(GameSession::SelectedCharacterId, "c-alice");
    ClientGenericActions::ClientDisconnected(Engine::DisconnectReason::DisconnectPeerCalled, {},
                                             UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    EXPECT_EQ(GameSession::UserId, "");
    EXPECT_EQ(GameSession::UserToken, "");
    EXPECT_EQ(GameSession::SelectedCharacterId, "");
}

TEST_F(ClientInstance, AMapClientStartsAtTheChosenServerWithTheSceneToLoadAndKeepsItsWayBack) {
    auto* map = Engine::World::Create("Map")->AddComponent<MapNetworkManager>();
    // Set beforehand to show that starting a map client replaces the online scene only.
    map->offlineScene = "online-home";
    instance->mapNetworkManager = map;
    instance->StartMapClient("vale", "127.0.0.1", 9);
    // True right after the start, without waiting for a connection, so nothing has to listen at
    // that address.
    EXPECT_TRUE(map->IsClient());
    EXPECT_EQ(map->onlineScene, "vale");
    // Not the game's home screen, where LAN play begins.
    EXPECT_EQ(map->offlineScene, "online-home");
    instance->StopMapClient();
    EXPECT_FALSE(map->IsClient());

    // The device's web-socket options reach the map manager before it starts; an address that names its transport
    // outweighs them on the connection.
    instance->useWebSocket = instance->webSocketSecure = true;
    instance->StartMapClient("vale", "127.0.0.1", 9);
    EXPECT_TRUE(map->useWebSocket);
    EXPECT_TRUE(map->webSocketSecure);
    EXPECT_TRUE(map->Client().useWebSocket);
    EXPECT_TRUE(map->Client().webSocketSecure);
    instance->StopMapClient();
    instance->StartMapClient("vale", "udp://127.0.0.1", 9);
    EXPECT_FALSE(map->Client().useWebSocket);
    instance->StopMapClient();
    instance->useWebSocket = instance->webSocketSecure = false;
    instance->StartMapClient("vale", "wss://127.0.0.1", 9);
    EXPECT_TRUE(map->Client().useWebSocket);
    EXPECT_TRUE(map->Client().webSocketSecure);
    instance->StopMapClient();
}

TEST_F(ClientInstance, TheCentralClientConnectsWithTheDevicesWebSocketOptions) {
    instance->useWebSocket = true;
    instance->StartCentralClient("127.0.0.1", CentralPort());
    EXPECT_TRUE(player->useWebSocket);
    EXPECT_FALSE(player->webSocketSecure);
    // The fixture's server listens on UDP, which a web socket does not reach.
    EXPECT_FALSE(Eventually([&] { return instance->IsConnectedToCentralServer(); }, 2));
    TakeErrors();
    // The options reach the manager when a client starts, so the client is stopped before the
    // option changes, and the next start must replace the true left by the first.
    instance->StopCentralClient();
    instance->useWebSocket = false;
    ConnectInstance();
    EXPECT_FALSE(player->useWebSocket);
}

TEST_F(ClientInstance, ALaterInstanceRemovesItsOwnObject) {
    // A Ref turns false once its object is gone, so the check below does not reach through a
    // pointer to a removed object.
    Ref<SceneObject> later = Engine::World::Create("Later");
    later->AddComponent<MMOClientInstance>();
    Step();
    EXPECT_FALSE(later);
    EXPECT_EQ(MMOClientInstance::Singleton(), instance);
}

} // namespace
} // namespace Orvane::MMO::Testing
