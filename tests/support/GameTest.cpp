/*
 * Sets up a small game from JSON text and plays it on a host inside the test's process. LoadGame
 * spawns the game instance, then the network manager, and steps until the home scene is current;
 * Play starts a game with a chosen character and waits until it is in the world. Guests join the
 * same server through local clients and store the raw messages they receive until a test takes
 * them. The waits step the engine, so host and guests advance together.
 */
#include "support/GameTest.h"

#include "gamedata/BaseGameData.h"
#include "host/Game.h"
#include "network/handlers/ServerUserHandlersExtensions.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "support/ServerProcess.h"

namespace Orvane::Testing {
namespace {

// The box is 1 high and centred at -0.5, so its top lies at height 0; it reaches 200 from the
// origin each way.
constexpr const char* FLAT_GROUND = R"({"type": "Scene", "children": [
    {"name": "Ground", "components": {"BoxCollider": {"center": [0, -0.5, 0], "size": [400, 1, 400]}}}]})";

// The key is the path of a mounted file, and definitions refer to each other by that path without
// ".json", as "maps/field" does. The sword's minimum and maximum damage are both 10, which leaves
// no spread in its base amount.
std::map<std::string, std::string> SmallGame() {
    return {
        {"scenes/home.json", R"({"type": "Scene"})"},
        {"scenes/field.json", FLAT_GROUND},
        {"scenes/cave.json", FLAT_GROUND},
        {"maps/field.json", R"({"type": "MapInfo", "id": "field", "scene": "field"})"},
        {"maps/cave.json", R"({"type": "MapInfo", "id": "cave", "scene": "cave", "startPosition": [20, 0, 20]})"},
        {"classes/hero.json", R"({"type": "PlayerCharacter", "id": "hero", "startMap": "maps/field",
            "stats": {"baseStats": {"hp": 100, "mp": 50, "stamina": 100, "food": 100, "water": 100, "moveSpeed": 5,
                                    "atkSpeed": 1, "weightLimit": 1000}}})"},
        {"entities/hero.json", R"({"components": {
            "NetIdentity": {},
            "CapsuleMover": {"center": [0, 1, 0]},
            "CharacterModel2D": {},
            "CharacterControllerEntityMovement": {},
            "PlayerCharacterEntity": {"characterDatabases": ["classes/hero"]}}})"},
        {"items/pebble.json", R"({"type": "JunkItem", "id": "pebble", "maxStack": 10, "sellPrice": 3})"},
        {"weapon-types/sword.json", R"({"type": "WeaponType", "id": "sword"})"},
        {"items/sword.json", R"({"type": "WeaponItem", "id": "sword", "weaponType": "weapon-types/sword",
            "damageAmount": {"amount": {"baseAmount": {"min": 10, "max": 10}}}})"},
    };
}

} // namespace

void Guest::OnCreate() {
    World::KeepAcrossScenes(Owner());
    // Copies the unread bytes as they are. Take decodes them later, when the test names the record
    // type.
    const auto keep = [this](MessageContext& message) {
        _inbox[message.messageId].emplace_back(message.reader.Rest().begin(), message.reader.Rest().end());
    };
    // Both ends are included. A message whose id lies outside this range does not reach the inbox.
    for (Engine::MessageId id = GameNetworkingConsts::GameMessage; id <= Engine::LayerMessage::ELEMENT; ++id) {
        client.RegisterMessage(id, keep);
    }
    client.RegisterResponse(Engine::NetGameManager::ENTER_GAME);
    client.RegisterResponse(Engine::NetGameManager::CLIENT_READY);
// Expands to one registration for each request in the list, so a request added to the list needs
// no change here.
#define ORVANE_ALLOW_SENDING(id, name, ...) client.RegisterResponse(GameNetworkingConsts::name);
    ORVANE_ALL_REQUESTS(ORVANE_ALLOW_SENDING)
#undef ORVANE_ALLOW_SENDING
    client.onDisconnected.Add([this](Engine::DisconnectReason, Engine::SocketError, Engine::ByteSpan data) {
        kickData.assign(data.begin(), data.end());
    });
}

void Guest::Update() {
    client.Update();
    client.Flush();
}

// The steps depend on each other: the answer to ENTER_GAME brings the scene number that
// CLIENT_READY must send back, with the join data written behind it. The data is taken by value,
// so it lives in the coroutine's frame while the writer refers to it across the wait.
Task<> Guest::Join(Ref<LanRpgNetworkManager> host, JoinData data) {
    client.connectKey = host->connectKey;
    client.StartLocal(host->Server());
    co_await Engine::Until([this] { return client.IsConnected(); });
    const auto entered = co_await client.Ask(Engine::NetGameManager::ENTER_GAME);
    const auto ready =
        co_await client.Ask(Engine::NetGameManager::CLIENT_READY, {.sceneNumber = entered.response.sceneNumber},
                            {.extra = [&](Engine::WireWriter& writer) { writer.Record(data); }});
    admission = ready.code;
    // An accepted guest's character may appear some frames after the answer, so this looks again
    // each frame. A refusal skips the loop and a lost connection ends it, so the task finishes in
    // those cases too, with the entity still null.
    while (ready.IsSuccess() && client.IsConnected() && !entity) {
        entity = TryGetPlayerCharacter<BasePlayerCharacterEntity>(*host->ServerUserHandlers(), Id());
        co_await NextFrame();
    }
}

GameTest::GameTest() {
    RegisterGameTypes();
    AddFiles(SmallGame());
}

GameTest::~GameTest() {
    // Runs before the base destructor resets the engine and checks the errors, so an error logged
    // here still fails the test.
    ResetGame();
}

void GameTest::LoadGame(std::string_view settings) {
    // Doubled braces are fmt's escape for single ones. With the settings "{}" the template becomes
    // {"components": {"GameInstance": {}}}.
    game = Spawn(fmt::format(R"({{"components": {{"GameInstance": {}}}}})", settings))->GetComponent<GameInstance>();
    game->homeScene.SetSceneName("home");
    SceneObject* network = World::Create("Network");
    // Must come before AddManager, since the manager looks for its add-ons only as it is created.
    AddManagerComponents(*network);
    manager = AddManager(*network);
    manager->maxConnections = 64;
    // Hosting and discovery both stay on loopback, so a test does not announce its host to the
    // local network.
    manager->bindAddress = manager->CacheDiscovery()->bindAddress = manager->CacheDiscovery()->broadcastAddress =
        "127.0.0.1";
    // Tests run side by side: each process searches and answers on a port of its own, so hears no other's hosts.
    static const uint16_t discoveryPort = Testing::ServerProcess::FreePort();
    manager->CacheDiscovery()->port = discoveryPort;
    ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; })) << "The game data did not load";
}

void GameTest::StartGame(std::string_view settings) {
    // A test that called LoadGame itself keeps that game, and the settings passed here are then
    // ignored.
    if (!game) {
        LoadGame(settings);
    }
    Play(NewCharacter("Alice"));
}

void GameTest::Play(PlayerCharacterDataPtr character) {
    manager->selectedCharacter = std::move(character);
    manager->startType = LanRpgNetworkManager::GameStartType::SinglePlayer;
    ASSERT_TRUE(manager->StartGame());
    AwaitPlayer();
}

void GameTest::AwaitPlayer() {
    // The entity can exist before it is spawned, so both are required; the null test has to come
    // first.
    const auto isInWorld = [] {
        return GameInstance::PlayingCharacterEntity() && GameInstance::PlayingCharacterEntity()->IsSpawned();
    };
    ASSERT_TRUE(StepUntil(isInWorld)) << "The player did not enter the world";
    // Set on each call, because a change of map can leave the host with another entity than
    // before.
    player = GameInstance::PlayingCharacterEntity();
    Step(2);
}

// The id is the name, so characters that should be told apart need different names. The class and
// the entity template are loaded as assets and must be mounted by then.
PlayerCharacterDataPtr GameTest::NewCharacter(const std::string& name) {
    const auto character = std::make_shared<PlayerCharacterData>();
    const int32_t entityId = Assets::Load<BasePlayerCharacterEntity>("entities/hero")->EntityId();
    SetNewPlayerCharacterData(*character, name, DataIdOf("classes/hero"), entityId, 0);
    character->SetId(name);
    return character;
}

Guest& GameTest::AddGuest(JoinData data) {
    Guest& guest = *World::Create("Guest")->AddComponent<Guest>();
    const Task<> joining = guest.Join(manager, std::move(data));
    // The task also ends when the guest is refused, so this passes in both cases; the test reads
    // the guest's admission or entity to tell them apart.
    EXPECT_TRUE(StepUntil([&] { return !joining.IsRunning(); }));
    Step(2);
    return guest;
}

void GameTest::Give(ICharacterData& character, std::string_view item, int32_t amount) {
    IncreaseItems(character, CharacterItem::Create(DataIdOf(item), 1, amount));
    FillEmptySlots(character);
}

int32_t GameTest::DataIdOf(std::string_view asset) {
    return Assets::Load<BaseGameData>(asset)->DataId();
}

} // namespace Orvane::Testing
