/*
 * Runs a map server and one network client per player inside the test process, with the database
 * client of ServiceTest behind the handlers. SetUp builds the server but does not start it, so a
 * test can add handlers and fill registerRequests before StartMap; Join comes after that, since it
 * connects to the running server. A joined player's character exists both in memory, shared with
 * its session, and in the store, and tests compare the two through Stored.
 */
#include "MapHandlersTest.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Scenes.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "host/Game.h"
#include "host/social/DefaultServerGameMessageHandlers.h"
#include "mmo/servers/ServerTypes.h"
#include "network/GameNetworkingConsts.h"
#include "network/messages/Notices.h"
#include "support/NetTest.h"

namespace Orvane::MMO::Testing {

MapHandlersTest::MapHandlersTest() {
    RegisterGameTypes();
    RegisterServerTypes();
}

MapHandlersTest::~MapHandlersTest() {
    ResetGame();
}

// A return here leaves only this method, so an overriding SetUp has to check for a skip or a fatal
// failure again before it uses the map.
void MapHandlersTest::SetUp() {
    ServiceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
        return;
    }
    Engine::SceneObject* object = World::Create();
    instance = object->AddComponent<MMOServerInstance>();
    instance->useCustomDatabaseClient = true;
    instance->customDatabaseClient = client;
    // The database is looked up when the callable runs, not at this point.
    sessions = std::make_unique<CharacterSessions>([] { return MMOServerRequestHandlers::Database(); });
    map = World::Create()->AddComponent<Engine::NetManager>();
    map->networkPort = Orvane::Testing::ServerProcess::FreePort();
    map->bindAddress = "127.0.0.1";
    users = map->Owner().AddComponent<DefaultServerUserHandlers>();
    GameSession::ServerUserHandlers = users;
    guilds = map->Owner().AddComponent<DefaultServerGuildHandlers>();
    GameSession::ServerGuildHandlers = guilds;
    GameSession::ServerGameMessageHandlers = map->Owner().AddComponent<DefaultServerGameMessageHandlers>();
}

// Also runs after a SetUp that returned early, hence the checks of map and sessions. Clients stop
// before the server, and the static GameSession pointers are cleared so that none outlives this
// test's components.
void MapHandlersTest::TearDown() {
    for (Player& player : players) {
        player.client->StopClient();
    }
    if (map) {
        map->StopServer();
    }
    if (sessions) {
        sessions->Clear();
    }
    GameSession::ServerUserHandlers = nullptr;
    GameSession::ServerGuildHandlers = nullptr;
    GameSession::ServerGameMessageHandlers = nullptr;
    ServiceTest::TearDown();
}

void MapHandlersTest::LoadGame(std::map<std::string, std::string> files, const std::string& settings) {
    // emplace keeps a home scene that the test supplied itself; the empty one is only a fallback.
    // The homeScene setting, in contrast, is always overwritten, because the wait below ends on
    // that name.
    files.emplace("scenes/home.json", R"({"type": "Scene"})");
    AddFiles(std::move(files));
    nlohmann::json instance = nlohmann::json::parse(settings);
    instance["homeScene"] = "home";
    Spawn(nlohmann::json{{"components", {{"GameInstance", instance}}}}.dump());
    ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; })) << "The game data did not load";
}

void MapHandlersTest::LoadShippedGame() {
    MountShippedContent();
    Engine::SceneObject* game = Engine::Instantiate(*Assets::Load<Engine::SceneObject>("settings/game"));
    GameInstance* instance = game->GetComponent<GameInstance>();
    // With the home scene held back, its arrival cannot mark the end of loading as in LoadGame, so
    // the event is awaited instead.
    instance->loadHomeScenePreventions["test"] = true;
    bool isLoaded = false;
    instance->onGameDataLoaded.Add([&isLoaded] { isLoaded = true; });
    ASSERT_TRUE(StepUntil([&] { return isLoaded; }, 60)) << "The game data did not load";
}

// Loads the game data before the map is built. The result tells the caller whether to go on, as a
// failed ASSERT ends only the function it stands in.
bool MapHandlersTest::SetUpWithShippedGame() {
    LoadShippedGame();
    if (HasFatalFailure()) {
        return false;
    }
    // The qualified name avoids virtual dispatch, which would re-enter an overriding SetUp that
    // calls this method.
    MapHandlersTest::SetUp();
    return !IsSkipped() && !HasFatalFailure();
}

// Searches by the item's text id and returns its key in GameInstance::Items; an unknown id fails
// the test and gives 0.
int32_t MapHandlersTest::ShippedItem(std::string_view id) {
    for (const auto& [dataId, item] : GameInstance::Items) {
        if (item->Id() == id) {
            return dataId;
        }
    }
    ADD_FAILURE() << "No item " << id;
    return 0;
}

void MapHandlersTest::StartMap() {
    if (registerRequests) {
        registerRequests(map->Server());
    }
    ASSERT_TRUE(map->StartServer());
}

MapHandlersTest::Player& MapHandlersTest::Join(const std::string& name) {
    // The message callback below and the callers keep this reference, so it must stay valid while
    // further players join.
    Player& player = players.emplace_back();
    player.userId = MakeUser(name);
    auto created = std::make_shared<PlayerCharacterData>();
    // Joining as "Ada" gives the character id "Ada-1", so names must differ within a test.
    created->SetId(name + "-1");
    created->SetCharacterName(name);
    const auto stored = Await(client->CreateCharacterAsync({.UserId = player.userId, .CharacterData = created}));
    EXPECT_TRUE(stored.IsDone());
    player.character = stored.Response.CharacterData;
    player.client = World::Create()->AddComponent<Engine::NetManager>();
    player.client->Client().RegisterMessage(Id::GameMessage, [&player](Engine::MessageContext& context) {
        player.messages.push_back(context.reader.Read<GameMessage>().message);
    });
    const int before = users->PlayerCharactersCount();
    std::optional<ConnectionId> connection;
    EXPECT_TRUE(player.client->StartClient(map->Server()));
    EXPECT_TRUE(Orvane::Testing::Eventually([&] { return player.client->IsClientConnected(); }, 5));
    // The newest connection of the server is this player's.
    for (const ConnectionId id : map->Server().ConnectionIds()) {
        // Players who joined earlier already have a character under their connection; once Ada has
        // joined, Bob's connection is the one without.
        if (!users->TryGetPlayerCharacter(id)) {
            connection = id;
        }
    }
    EXPECT_TRUE(connection.has_value());
    users->AddUserId(*connection, player.userId);
    users->AddPlayerCharacter(*connection, player.character.get());
    // The session shares the very object that the handlers reach through users, so a change of
    // gold by either shows in player.character.
    sessions->Open(player.character->Id(), player.userId).StartPlayingRecord(player.character);
    EXPECT_EQ(users->PlayerCharactersCount(), before + 1);
    return player;
}

PlayerCharacterDataPtr MapHandlersTest::Stored(const Player& player) {
    const auto read =
        Await(client->ReadCharacterAsync({.UserId = player.userId, .CharacterId = player.character->Id()}));
    EXPECT_TRUE(read.IsDone());
    return read.Response.CharacterData;
}

CharacterSession& MapHandlersTest::SessionOf(const Player& player) {
    CharacterSession* session = MMOServerRequestHandlers::SessionOf(*player.character);
    EXPECT_NE(session, nullptr);
    return *session;
}

// The first read for play gives the session its epoch; the second takes a newer hold that the
// session is not told of, leaving it with an outdated one.
void MapHandlersTest::TakeToAnotherServer(const Player& player) {
    for (int reads = 0; reads < 2; ++reads) {
        const auto read = Await(client->ReadCharacterAsync(
            {.UserId = player.userId, .CharacterId = player.character->Id(), .ForPlay = {.IsForPlay = true}}));
        ASSERT_TRUE(read.IsDone());
        if (reads == 0) {
            SessionOf(player).HoldFence(read.Response.Fence.Epoch);
        }
    }
}

// Reads the gold of the user's account, which is separate from the character's gold that Stored
// returns.
int32_t MapHandlersTest::StoredUserGold(const Player& player) {
    return Await(client->GetGoldAsync({.UserId = player.userId})).Response.Gold;
}

} // namespace Orvane::MMO::Testing
