/*
 * Drives online play on the client against the central server that the fixture runs in the same
 * process: going back home and on to a LAN game, the connection that the online windows send
 * through, and a character that its map has not let go. SetUp brings the game to its home scene,
 * keeps the server alive across scene loads and then loads the "online" scene. Client calls only
 * start work and the answers come as frames are stepped, so the tests wait with Step or Eventually
 * before they look. The session and the chosen server are static and outlive a scene, so they are
 * cleared around each test.
 */
#include "../client/CentralFixture.h"
#include "gamedata/GameInstance.h"
#include "gamedata/GameSession.h"
#include "host/LanRpgNetworkManager.h"
#include "mmo/client/ui/UIMmoCharacterScreens.h"
#include "mmo/client/ui/UIMmoScreens.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "network/client/DefaultClientFriendHandlers.h"
#include "network/client/DefaultClientGuildHandlers.h"
#include "network/client/DefaultClientMailHandlers.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "ui/UITypes.h"
#include "ui/shell/dialogs/UISceneGlobal.h"

namespace Orvane::MMO::Testing {
namespace {

/// The game started as a player starts it, with online play entered from its home screen.
class LeaveOnline : public CentralFixture {
public:
    // The base constructor has registered the game, server and client types by now. The screen
    // types are added here, before SetUp loads scenes that are built from them.
    LeaveOnline() {
        RegisterUITypes();
        MMO::RegisterMmoScreenTypes();
    }

    void SetUp() override {
        CentralFixture::SetUp();
        MMOClientInstance::ClearClientData();
        // Taken before the online scene loads, because from then on Singleton() is the map manager
        // of the online instance. The first test compares against this handle to see that the same
        // LAN manager is back in charge.
        lan = Cast<LanRpgNetworkManager>(BaseGameNetworkManager::Singleton());
        ASSERT_TRUE(lan);
        // The server stands for one elsewhere, so the scenes of the device leave it alone.
        Engine::World::KeepAcrossScenes(central->Owner());
        Engine::Scenes::Load("online");
        Step();
        instance = MMOClientInstance::Singleton();
        ASSERT_TRUE(instance);
        home = Engine::World::Find<UIMmoSceneHome>();
        ASSERT_TRUE(home);
    }
    void TearDown() override { MMOClientInstance::ClearClientData(); }

    /// The central clients of this process, as opposed to the server that the fixture runs.
    static size_t CentralClients() {
        // Inactive objects are searched too, so a client that was merely switched off still counts
        // as left behind.
        size_t count = 0;
        for (const CentralNetworkManager* manager :
             Engine::World::FindAll<CentralNetworkManager>(Engine::Inactive::Include)) {
            count += manager->IsServer() ? 0 : 1;
        }
        return count;
    }

    // These are handles and not plain pointers because the objects may go with their scene: after
    // the return home the test asks the handle itself whether the instance still exists.
    Ref<LanRpgNetworkManager> lan;
    Ref<MMOClientInstance> instance;
    Ref<UIMmoSceneHome> home;
};

TEST_F(LeaveOnline, BackFromTheServerListLeavesNothingOfOnlinePlayForALanGame) {
    EXPECT_EQ(BaseGameNetworkManager::Singleton(), instance->MapNetworkManager());
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    instance->StartCentralClient("127.0.0.1", CentralPort());
    ASSERT_TRUE(Eventually([&] { return instance->IsConnectedToCentralServer(); }));
    bool answered = false;
    instance->RequestUserLogin("alice", "pw", [&](auto&&...) { answered = true; });
    // An answer of either kind sets the flag, so the user id checked below is what tells a login
    // from a refusal.
    ASSERT_TRUE(Eventually([&] { return answered; }));
    Step();
    ASSERT_EQ(GameSession::UserId, "u-alice");
    // The client was started directly and not through the server list, so the chosen server is
    // filled in by hand. Without it the checks that leaving clears address and port would pass on
    // values that were empty from the start.
    MMOClientInstance::SelectedCentralAddress = "127.0.0.1";
    MMOClientInstance::SelectedCentralPort = CentralPort();

    home->OnClickHome();
    Step(2);
    EXPECT_EQ(Engine::Scenes::Current(), "home");
    EXPECT_FALSE(instance);
    EXPECT_EQ(MMOClientInstance::Singleton(), nullptr);
    EXPECT_EQ(UIMmoCentralAckLoading::Singleton(), nullptr);
    // The search includes inactive objects: a map manager that is only switched off would fail
    // this check as well.
    EXPECT_EQ(Engine::World::Find<MapNetworkManager>(Engine::Inactive::Include), nullptr);
    EXPECT_EQ(CentralClients(), 0u);
    EXPECT_EQ(GameSession::UserId, "");
    EXPECT_EQ(GameSession::UserToken, "");
    EXPECT_EQ(MMOClientInstance::SelectedCentralAddress, "");
    EXPECT_EQ(MMOClientInstance::SelectedCentralPort, 0);
    // The server learns of the disconnect over the connection, some frames after the client has
    // gone, so this is waited for and not read at once.
    EXPECT_TRUE(Eventually([&] { return central->Server().ConnectionCount() == 0; }));
    EXPECT_EQ(BaseGameNetworkManager::Singleton(), lan.Get());

    // A LAN game plays with the LAN manager's own handlers, and its end brings no central connection back.
    const auto character = std::make_shared<PlayerCharacterData>();
    const auto* entity = Engine::Assets::Load<BasePlayerCharacterEntity>("entities/players/warrior");
    // The character is built from the first class that the warrior entity lists, and gets a fixed
    // id. The LAN manager needs both the character and the start type before StartGame is called.
    SetNewPlayerCharacterData(*character, "Lani", entity->characterDatabases.front()->DataId(), entity->EntityId(), 0);
    character->SetId("lani");
    lan->selectedCharacter = character;
    lan->startType = LanRpgNetworkManager::GameStartType::SinglePlayer;
    ASSERT_TRUE(lan->StartGame());
    ASSERT_TRUE(StepUntil(
        [] { return GameInstance::PlayingCharacterEntity() && GameInstance::PlayingCharacterEntity()->IsSpawned(); }));
    // The session's handlers must be those of the LAN manager. Handlers left from the online scene
    // would belong to a manager that no longer exists.
    EXPECT_EQ(GameSession::ClientMailHandlers.Get(), lan->ClientMailHandlers());
    EXPECT_EQ(GameSession::UserId, "");
    lan->StopHost();
    // Ten frames give a central client time to reappear if the end of the host were to start one,
    // so the two checks below do not pass merely by looking too early.
    Step(10);
    EXPECT_EQ(CentralClients(), 0u);
    EXPECT_EQ(central->Server().ConnectionCount(), 0);
}

TEST_F(LeaveOnline, TheWindowsOfOnlinePlaySendToTheMapServerNotToTheCentralServerBesideIt) {
    // Both connections live on one object; only the map connection serves mail, friends and guilds.
    MapNetworkManager* map = instance->MapNetworkManager();
    ASSERT_TRUE(map);
    // Shows that the two managers really share an object. Otherwise the comparison below could not
    // tell a sender that picked the wrong neighbour.
    ASSERT_TRUE(map->GetComponent<CentralNetworkManager>());
    const auto* mail = dynamic_cast<DefaultClientMailHandlers*>(map->ClientMailHandlers());
    const auto* friends = dynamic_cast<DefaultClientFriendHandlers*>(map->ClientFriendHandlers());
    const auto* guilds = dynamic_cast<DefaultClientGuildHandlers*>(map->ClientGuildHandlers());
    ASSERT_TRUE(mail && friends && guilds);
    // The three handler classes share the base ClientSender. Comparing the address of its manager
    // with the map manager proves which connection is used, which comparing owners could not,
    // since both managers have the same one.
    for (const ClientSender* sender : std::initializer_list<const ClientSender*>{mail, friends, guilds}) {
        EXPECT_EQ(&sender->Manager(), map);
    }
}

TEST_F(LeaveOnline, ACharacterChosenWhileItsMapStillHoldsItShowsTheWaitAndIsAskedForOnce) {
    database.accounts["alice"] = {.userId = "u-alice", .password = "pw"};
    instance->StartCentralClient("127.0.0.1", CentralPort());
    ASSERT_TRUE(Eventually([&] { return instance->IsConnectedToCentralServer(); }));
    // The device's own client is used for the login and the creation, so the character list, which
    // works over the same connection, finds the user logged in.
    CentralNetworkManager& device = *instance->CentralNetworkManager();
    ASSERT_EQ(LogIn(device, "alice", "pw").message, UITextKeys::NONE);
    ASSERT_EQ(Create(device, "Hero"), UITextKeys::NONE);
    // The database starts empty and one character was created, so the first entry is the hero.
    const std::string heroId = database.characters.begin()->first;
    auto* list = Engine::World::Find<UIMmoCharacterList>(Engine::Inactive::Include);
    ASSERT_TRUE(list);
    list->Show();
    // The selection stays null until the characters have come from the server, and the start
    // button is checked only after that.
    ASSERT_TRUE(Eventually([&] { return list->SelectedPlayerCharacterData() != nullptr; }));
    ASSERT_TRUE(list->buttonStart);
    EXPECT_TRUE(list->buttonStart->IsInteractable());

    // The player has just left the map, which keeps the character there for a while yet.
    ScriptedAppServer* map = JoinCluster(CentralServerPeerType::MapServer, MapIdOf("vale"));
    // The message goes out over the cluster as a map server's would. The user id has to match the
    // account, since the central server is asked below whether a map contains that user.
    map->cluster.Send(MMOMessageTypes::UpdateMapUser,
                      UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Add,
                                                 .character = {.id = heroId, .userId = "u-alice"}});
    ASSERT_TRUE(Eventually([&] { return central->MapContainsUser("u-alice"); }));
    // Must be set before the click. It is long enough to see the wait on screen and short enough
    // for the refusal to come well within the limit of 10 given further down.
    central->mapReleaseWaitSeconds = 2;

    // A click and another before the answer: one request, and the button waits with it.
    list->OnClickStart();
    list->OnClickStart();
    EXPECT_TRUE(list->IsStarting());
    EXPECT_FALSE(list->buttonStart->IsInteractable());
    // The count is read before a frame is stepped, so no answer can have lowered it: two requests
    // would show as 2.
    EXPECT_EQ(device.Client().PendingRequestCount(), 1u);
    UIMmoCentralAckLoading* busy = UIMmoCentralAckLoading::Singleton();
    ASSERT_TRUE(busy && busy->rootObject);
    // The sign is looked for over 1.5 seconds, inside the map's hold of 2, so the request is still
    // open when it shows and the third click falls into the wait.
    EXPECT_TRUE(Eventually([&] { return busy->rootObject->IsActive(); }, 1.5));
    EXPECT_TRUE(list->IsStarting());
    list->OnClickStart();
    EXPECT_EQ(device.Client().PendingRequestCount(), 1u);

    // This map never lets it go, so the answer is a refusal at last; the button takes clicks again.
    ASSERT_TRUE(Eventually([&] { return !list->IsStarting(); }, 10));
    EXPECT_TRUE(list->buttonStart->IsInteractable());
    EXPECT_TRUE(Eventually([&] { return !busy->rootObject->IsActive(); }, 1.5));
    const auto* dialogs = Engine::World::Find<UISceneGlobal>();
    ASSERT_TRUE(dialogs);
    EXPECT_TRUE(dialogs->IsAnyDialogVisible());
    TakeWarnings();
}

} // namespace
} // namespace Orvane::MMO::Testing
