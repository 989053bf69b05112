#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../client/CentralFixture.h"
#include "engine/net/NetGameManager.h"
#include "engine/net/TestAuthority.h"
#include "mmo/database/service/DatabaseNetworkManager.h"
#include "mmo/servers/MMOServerInstance.h"
#include "mmo/servers/config/ServerConfig.h"
#include "mmo/servers/map/MapNetworkManager.h"
#include "network/GameNetworkingConsts.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/messages/ChatMessage.h"
#include "network/messages/UpdateGuildMessage.h"
#include "network/messages/UpdatePartyMessage.h"
#include "network/messages/UpdateSocialMemberMessage.h"
#include "network/requests/GameRequests.h"
#include "records/PlayerCharacterData.h"
#include "records/entries/CharacterItem.h"

#include <filesystem>
#include <fstream>

extern char** environ;

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;
namespace fs = std::filesystem;

/// orvane-server with these options in its own folder, where its databases and settings stay between runs.
class ServerProcess {
public:
    ServerProcess(const fs::path& folder, std::vector<std::string> options, const std::vector<std::string>& secrets) {
        std::vector<std::string> arguments{ORVANE_SERVER_PROGRAM};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment(secrets);
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        const std::string log = (folder / "server.log").string();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        EXPECT_EQ(posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ServerProcess() { Stop(); }
    ServerProcess(const ServerProcess&) = delete;

    /// Ends it at once, as a crash would.
    void Kill() { End(SIGKILL); }
    /// Asks it to end as an operator would, and waits until it has.
    void Stop() { End(SIGTERM); }

private:
    void End(int signal) {
        if (_pid <= 0)
            return;
        kill(_pid, signal);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
    }

    pid_t _pid = 0;
};

/// A player's connection to a map server that speaks only the entering: it sends its login as the game does, and
/// keeps the answers.
struct MapVisit {
    Engine::NetClient client;
    std::optional<AckResponseCode> entered;
    std::optional<AckResponseCode> ready;
    /// Where the map server sent it on to.
    std::optional<MMOWarpMessage> warp;
    std::vector<ChatMessage> heard;
    std::vector<UpdatePartyMessage> partyUpdates;
    std::vector<UpdateGuildMessage> guildUpdates;
    std::vector<UpdateSocialMemberMessage> guildMembers;
    /// What the open storage held each time the map server showed it.
    std::vector<std::vector<CharacterItemPtr>> storageShown;
    /// How often the map server said that a storage is open for the player.
    int storagesOpened = 0;
    /// The reason that the map server gave when it put the player out.
    std::optional<UITextKeys> kickedFor;

    MapVisit() {
        client.onDisconnected.Add([this](Engine::DisconnectReason, Engine::SocketError, Engine::ByteSpan data) {
            if (!data.empty())
                kickedFor = Engine::WireReader(data).Read<UITextKeys>();
        });
        client.RegisterMessage(GameNetworkingConsts::Chat, [this](Engine::MessageContext& message) {
            heard.push_back(message.reader.Read<ChatMessage>());
        });
        client.RegisterMessage(GameNetworkingConsts::Warp, [this](Engine::MessageContext& message) {
            warp = message.reader.Read<MMOWarpMessage>();
        });
        client.RegisterMessage(GameNetworkingConsts::UpdateParty, [this](Engine::MessageContext& message) {
            partyUpdates.push_back(message.reader.Read<UpdatePartyMessage>());
        });
        client.RegisterMessage(GameNetworkingConsts::UpdateGuild, [this](Engine::MessageContext& message) {
            guildUpdates.push_back(message.reader.Read<UpdateGuildMessage>());
        });
        client.RegisterMessage(GameNetworkingConsts::UpdateGuildMember, [this](Engine::MessageContext& message) {
            guildMembers.push_back(message.reader.Read<UpdateSocialMemberMessage>());
        });
        client.RegisterMessage(GameNetworkingConsts::NotifyStorageOpened,
                               [this](Engine::MessageContext&) { ++storagesOpened; });
        client.RegisterMessage(GameNetworkingConsts::NotifyStorageItemsUpdated,
                               [this](Engine::MessageContext& message) {
                                   storageShown.push_back(message.reader.Read<std::vector<CharacterItemPtr>>());
                               });
        // What every game manager asks unless its scene sets another.
        client.connectKey = "Orvane";
        client.RegisterResponse(Engine::NetGameManager::ENTER_GAME);
        client.RegisterResponse(GameNetworkingConsts::CreateParty);
        client.RegisterResponse(GameNetworkingConsts::SendPartyInvitation);
        client.RegisterResponse(GameNetworkingConsts::AcceptPartyInvitation);
        client.RegisterResponse(GameNetworkingConsts::ChangePartySetting);
        client.RegisterResponse(GameNetworkingConsts::CreateGuild);
        client.RegisterResponse(GameNetworkingConsts::SendGuildInvitation);
        client.RegisterResponse(GameNetworkingConsts::AcceptGuildInvitation);
        client.RegisterResponse(GameNetworkingConsts::ChangeGuildMessage);
        client.RegisterResponse(GameNetworkingConsts::ChangeGuildRole);
        client.RegisterResponse(GameNetworkingConsts::ChangeMemberGuildRole);
        client.RegisterResponse(GameNetworkingConsts::LeaveGuild);
        client.RegisterResponse(GameNetworkingConsts::KickMemberFromGuild);
        client.RegisterResponse(GameNetworkingConsts::OpenStorage);
        client.RegisterResponse(GameNetworkingConsts::MoveItemFromStorage);
        client.RegisterResponse(GameNetworkingConsts::DepositUserGold);
        client.RegisterResponse(Engine::NetGameManager::CLIENT_READY);
    }

    void Enter(const std::string& address, int port, MapEnterGameData login) {
        ASSERT_TRUE(client.Start(address, static_cast<uint16_t>(port)));
        ASSERT_TRUE(Eventually(
            [&] {
                client.Update();
                client.Flush();
                return client.IsConnected();
            },
            20));
        const auto writeLogin = [login](Engine::WireWriter& writer) { writer.Record(login); };
        client.SendRequest(Engine::NetGameManager::ENTER_GAME, {},
                           [this, writeLogin](const Engine::ResponseContext&, AckResponseCode code,
                                              const Engine::EnterGameResponse& scene) {
                               entered = code;
                               if (code == AckResponseCode::Success) {
                                   client.SendRequest(Engine::NetGameManager::CLIENT_READY,
                                                      {.sceneNumber = scene.sceneNumber},
                                                      [this](const Engine::ResponseContext&, AckResponseCode readiness,
                                                             const Engine::EmptyMessage&) { ready = readiness; },
                                                      {.extra = writeLogin});
                               }
                           },
                           {.extra = writeLogin});
        ASSERT_TRUE(Eventually(
            [&] {
                client.Update();
                client.Flush();
                return ready.has_value() || (entered && entered != AckResponseCode::Success);
            },
            60));
    }

    /// Until the map server puts the player out.
    bool AwaitKick() {
        return PumpUntil([&] { return kickedFor.has_value(); });
    }

    void Leave() { client.Stop(); }

    /// Sends the request; the code of its answer is kept once it comes.
    template <class Request, class Response>
    std::shared_ptr<std::optional<UITextKeys>> Send(Engine::RequestType<Request, Response> type,
                                                    const Request& request) {
        auto code = std::make_shared<std::optional<UITextKeys>>();
        client.SendRequest(type, request,
                           [code](const Engine::ResponseContext&, AckResponseCode, const Response& response) {
                               *code = response.message;
                           });
        return code;
    }

    /// The code of a request's answer, once it has come.
    template <class Request, class Response>
    std::optional<UITextKeys> Ask(Engine::RequestType<Request, Response> type, const Request& request) {
        const auto code = Send(type, request);
        EXPECT_TRUE(Eventually([&] {
            Pump();
            return code->has_value();
        }));
        return *code;
    }

    /// Whether a map server answers there now.
    static bool Answers(const std::string& address, int port) {
        Engine::NetClient probe;
        probe.connectKey = "Orvane";
        if (!probe.Start(address, static_cast<uint16_t>(port)))
            return false;
        const bool isConnected = Eventually(
            [&] {
                probe.Update();
                probe.Flush();
                return probe.IsConnected();
            },
            3);
        probe.Stop();
        return isConnected;
    }

    void Pump() {
        client.Update();
        client.Flush();
    }

    void Say(ChatChannel channel, const std::string& senderName, const std::string& text,
             const std::string& receiverName = "") {
        client.Send(
            {}, GameNetworkingConsts::Chat,
            ChatMessage{.channel = channel, .message = text, .senderName = senderName, .receiverName = receiverName});
        Pump();
    }

    /// The lines heard that say this.
    size_t Heard(const std::string& text) const {
        return std::ranges::count_if(heard, [&](const ChatMessage& line) { return line.message == text; });
    }

    /// Until the map server sends it on.
    bool AwaitWarp() {
        return PumpUntil([&] { return warp.has_value(); });
    }

    /// Until what it has heard makes the condition hold, for 30 s at the most.
    bool PumpUntil(const std::function<bool()>& condition) {
        return Eventually(
            [&] {
                Pump();
                return condition();
            },
            30);
    }
};

class MapCluster : public EngineTest {
public:
    MapCluster() {
        RegisterGameTypes();
        RegisterServerTypes();
        MountShippedContent();
    }
    ~MapCluster() override { ResetGame(); }

    void SetUp() override {
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
        folder = fs::temp_directory_path() / fmt::format("orvane-map-cluster-{}", getpid());
        fs::remove_all(folder);
        fs::create_directories(folder);
        base = 21000 + static_cast<int>(getpid() % 400) * 10;
    }
    void TearDown() override {
        StopAll();
        if (!HasFailure())
            fs::remove_all(folder);
    }

    /// The secrets of the servers, in their environment.
    static std::vector<std::string> Secrets() {
        return {std::string(ServerSecrets::CLUSTER_CONNECT_KEY) + "=" + CLUSTER_KEY,
                std::string(ServerSecrets::DATABASE_CONNECT_KEY) + "=" + DATABASE_KEY,
                std::string(ServerSecrets::WEB_SOCKET_CERT_PASSWORD) + "=" + CERTIFICATE_PASSWORD};
    }

    /// The maps that the map-spawn server starts; all of them when empty. The central server and its map servers
    /// take players the way the options say.
    void StartAll(const std::string& spawnMaps = "", const std::vector<std::string>& transport = {}) {
        const std::vector<std::string> secrets = Secrets();
        const std::string database = std::to_string(base);
        servers.push_back(std::make_unique<ServerProcess>(
            folder, std::vector<std::string>{"-startDatabaseServer", "-databaseManagerPort", database}, secrets));
        std::vector<std::string> cluster{
            "-startCentralServer", "-startMapSpawnServer",   "-databaseManagerPort", database,
            "-centralPort",        std::to_string(base + 1), "-clusterPort",         std::to_string(base + 2),
            "-mapSpawnPort",       std::to_string(base + 3), "-spawnStartPort",      std::to_string(base + 5)};
        if (!spawnMaps.empty()) {
            cluster.insert(cluster.end(), {"-spawnMaps", spawnMaps});
        }
        cluster.insert(cluster.end(), transport.begin(), transport.end());
        servers.push_back(std::make_unique<ServerProcess>(folder, cluster, secrets));
    }
    void StopAll() {
        // The central server and the map-spawn server first, which take their map servers with them.
        while (!servers.empty()) {
            servers.pop_back();
        }
    }

    /// What the servers have written, all of them in one file.
    std::string ServerLog() const {
        std::ifstream file(folder / "server.log");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    /// Set up for the central server's transport before it connects.
    virtual void Prepare(CentralNetworkManager& client) {}

    CentralNetworkManager* Connect() {
        auto* client = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        Prepare(*client);
        // Through the map's scene too, when a map is served here.
        Engine::World::KeepAcrossScenes(client->Owner());
        EXPECT_TRUE(Eventually(
            [&] {
                if (!client->IsClient())
                    client->StartClient("127.0.0.1", base + 1);
                return client->IsClientConnected();
            },
            60));
        return client;
    }

    /// Once the character's map server has joined the cluster.
    ResponseSelectCharacterMessage SelectWhenServed(CentralNetworkManager& player, const std::string& characterId) {
        ResponseSelectCharacterMessage selected;
        EXPECT_TRUE(Eventually(
            [&] {
                selected = CentralFixture::Select(player, characterId);
                return selected.message != UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY;
            },
            60));
        return selected;
    }

    /// A client of the database service in this process.
    DatabaseNetworkManager* ConnectDatabase() {
        auto* database = localDatabase = Engine::World::Create("Database")->AddComponent<DatabaseNetworkManager>();
        Engine::World::KeepAcrossScenes(database->Owner());
        database->networkPort = base;
        database->connectKey = DATABASE_KEY;
        EXPECT_TRUE(Eventually(
            [&] {
                if (!database->IsClient())
                    database->StartClient();
                return database->IsClientConnected();
            },
            60));
        return database;
    }

    /// A map server of its own, as the map-spawn server would start it.
    std::unique_ptr<ServerProcess> StartMapServer(const std::string& mapId, int port) {
        return std::make_unique<ServerProcess>(folder,
                                               std::vector<std::string>{"-startMapServer", "-mapId", mapId, "-mapPort",
                                                                        std::to_string(port), "-clusterPort",
                                                                        std::to_string(base + 2),
                                                                        "-databaseManagerPort", std::to_string(base)},
                                               Secrets());
    }

    /// The server of a map in this process, as orvane-server would run it.
    MapNetworkManager* ServeMapHere(const std::string& mapId) {
        DatabaseNetworkManager* database = ConnectDatabase();
        // Where the map's request handlers find the database, as in a server process.
        auto* instance = Engine::World::Create("ServerInstance")->AddComponent<MMOServerInstance>();
        instance->databaseNetworkManager = database;
        auto* map = Engine::World::Create("Map")->AddComponent<MapNetworkManager>();
        map->networkPort = base + 8;
        map->clusterServerPort = base + 2;
        map->clusterConnectKey = CLUSTER_KEY;
        map->SetDatabaseClient(database);
        EXPECT_TRUE(map->StartMapServer(mapId));
        return map;
    }

    /// A player with an account and a character, on the character's map.
    struct Account {
        ResponseUserLoginMessage login;
        PlayerCharacterDataPtr character;
        MapVisit visit;

        MapEnterGameData Login() const {
            return {.userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = character->Id()};
        }
    };

    void Open(Account& account, const std::string& name) {
        CentralNetworkManager* central = Connect();
        ASSERT_EQ(CentralFixture::Register(*central, name, "secret"), UITextKeys::NONE);
        account.login = CentralFixture::LogIn(*central, name, "secret");
        ASSERT_EQ(CentralFixture::Create(*central, name + "char"), UITextKeys::NONE);
        account.character = CentralFixture::Characters(*central).characters.at(0);
        const ResponseSelectCharacterMessage selected = SelectWhenServed(*central, account.character->Id());
        account.visit.Enter(selected.networkAddress, selected.networkPort, account.Login());
        ASSERT_EQ(account.visit.ready, AckResponseCode::Success);
    }

    static BasePlayerCharacterEntity* EntityOf(MapNetworkManager& map, const Account& account) {
        return dynamic_cast<BasePlayerCharacterEntity*>(
            map.ServerUserHandlers()->TryGetPlayerCharacterByUserId(account.login.userId));
    }

    /// Sends the character from the map served here to the server of another, where the player enters again.
    void WarpAway(MapNetworkManager& from, Account& account, const std::string& map, MapVisit& there) {
        BasePlayerCharacterEntity* entity = EntityOf(from, account);
        ASSERT_TRUE(entity);
        from.WarpCharacter(entity, CentralFixture::MapIdOf(map), {2, 0, 2}, false, {});
        ASSERT_TRUE(account.visit.AwaitWarp());
        account.visit.Leave();
        there.Enter(account.visit.warp->networkAddress, account.visit.warp->networkPort, account.Login());
        ASSERT_EQ(there.ready, AckResponseCode::Success);
    }

    /// What the database service answers, the world running meanwhile.
    template <class T>
    static T Stored(const Task<T>& task) {
        EXPECT_TRUE(Eventually([&] { return !task.IsRunning(); }));
        return task.Result();
    }

    /// Lets the servers' own clocks run that long.
    static void WaitReally(double seconds) {
        (void)Eventually([] { return false; }, seconds);
    }

    /// How many of the item the storage and the characters hold, as stored.
    int32_t StoredAmount(int32_t dataId, const StorageId& storage, std::initializer_list<const Account*> accounts) {
        const auto count = [dataId](const auto& items) {
            int32_t amount = 0;
            for (const CharacterItemPtr& item : items)
                amount += item && item->dataId == dataId ? item->amount : 0;
            return amount;
        };
        const auto held = Stored(localDatabase->ReadStorageItemsAsync(
            {.StorageType = storage.storageType, .StorageOwnerId = storage.storageOwnerId}));
        EXPECT_TRUE(held.IsSuccess());
        int32_t amount = count(held.Response.StorageCharacterItems);
        for (const Account* account : accounts) {
            const auto read = Stored(localDatabase->ReadCharacterAsync(
                {.UserId = account->login.userId, .CharacterId = account->character->Id()}));
            EXPECT_TRUE(read.IsSuccess() && read.Response.CharacterData);
            if (read.Response.CharacterData)
                amount += count(read.Response.CharacterData->NonEquipItems());
        }
        return amount;
    }

    static constexpr const char* CLUSTER_KEY = "cluster-key-of-the-test";
    static constexpr const char* DATABASE_KEY = "database-key-of-the-test";
    static constexpr const char* CERTIFICATE_PASSWORD = "certificate-password-of-the-test";
    fs::path folder;
    int base = 0;
    /// The database client of the map served here.
    DatabaseNetworkManager* localDatabase = nullptr;
    std::vector<std::unique_ptr<ServerProcess>> servers;
};

TEST_F(MapCluster, APlayerEntersAMapServerWithTheLoginOfTheCentralServerAndFindsTheCharacterAfterARestart) {
    StartAll();
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(CentralFixture::Register(*player, "alice", "secret"), UITextKeys::NONE);
    ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "alice", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    ASSERT_EQ(CentralFixture::Create(*player, "Hero"), UITextKeys::NONE);
    const ResponseCharactersMessage list = CentralFixture::Characters(*player);
    ASSERT_EQ(list.characters.size(), 1u);
    const PlayerCharacterDataPtr hero = list.characters[0];
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, hero->Id());
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    EXPECT_EQ(selected.sceneName, hero->CurrentMapName());

    // A made-up token gets no further than the door.
    MapVisit forger;
    forger.Enter(selected.networkAddress, selected.networkPort,
                 {.userId = login.userId, .userToken = "not-the-token", .selectedCharacterId = hero->Id()});
    EXPECT_EQ(forger.entered, AckResponseCode::Error);

    MapVisit visit;
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = hero->Id()};
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(visit.entered, AckResponseCode::Success);
    EXPECT_EQ(visit.ready, AckResponseCode::Success);
    // The same user a second time, while the first plays.
    MapVisit twin;
    twin.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(twin.ready, AckResponseCode::Error);

    // Leaving keeps the login, and a return waits for the character's last save.
    visit.Leave();
    const auto left = std::chrono::steady_clock::now();
    EXPECT_EQ(CentralFixture::Validate(*player, login.userId, login.accessToken).message, UITextKeys::NONE);
    MapVisit back;
    back.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(back.ready, AckResponseCode::Success);
    // Not before the character that stayed behind for a while had gone.
    EXPECT_GE(std::chrono::steady_clock::now() - left, std::chrono::milliseconds(4500));
    back.Leave();

    // Every process again, on the same databases.
    Engine::Destroy(&player->Owner());
    Step();
    StopAll();
    StartAll();
    player = Connect();
    login = CentralFixture::LogIn(*player, "alice", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    const ResponseCharactersMessage again = CentralFixture::Characters(*player);
    ASSERT_EQ(again.characters.size(), 1u);
    EXPECT_EQ(again.characters[0]->Id(), hero->Id());
    EXPECT_EQ(again.characters[0]->CharacterName(), "Hero");
    EXPECT_EQ(again.characters[0]->CurrentMapName(), hero->CurrentMapName());
    const ResponseSelectCharacterMessage reselected = SelectWhenServed(*player, hero->Id());
    ASSERT_EQ(reselected.message, UITextKeys::NONE);
    MapVisit returning;
    returning.Enter(reselected.networkAddress, reselected.networkPort,
                    {.userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = hero->Id()});
    EXPECT_EQ(returning.ready, AckResponseCode::Success);
}

TEST_F(MapCluster, ACharacterWarpsToAnotherMapServerHearsAWhisperFromTheFirstAndKeepsItsPlaceAndGoldAfterARestart) {
    StartAll("hollow");
    CentralNetworkManager* player = Connect();
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    ASSERT_EQ(CentralFixture::Register(*player, "bob", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "bob", "secret");
    ASSERT_EQ(CentralFixture::Create(*player, "Walker"), UITextKeys::NONE);
    const PlayerCharacterDataPtr walker = CentralFixture::Characters(*player).characters.at(0);
    ASSERT_EQ(walker->CurrentMapName(), CentralFixture::MapIdOf("vale"));
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, walker->Id());
    ASSERT_EQ(selected.networkPort, base + 8);

    MapVisit visit;
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = walker->Id()};
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    ASSERT_EQ(visit.ready, AckResponseCode::Success);
    auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    ASSERT_TRUE(entity);
    const int32_t gold = entity->Gold() + 123;
    entity->SetGold(gold);

    const Vector3 arrival{3, 0, 4};
    vale->WarpCharacter(entity, CentralFixture::MapIdOf("hollow"), arrival, false, {});
    // Once its place on the other map is being saved, nothing more of it is stored here.
    const auto deposit = visit.Send(GameNetworkingConsts::DepositUserGold, RequestDepositUserGoldMessage{.gold = 23});
    ASSERT_TRUE(visit.AwaitWarp());
    ASSERT_TRUE(visit.PumpUntil([&] { return deposit->has_value(); }));
    EXPECT_EQ(**deposit, UITextKeys::UI_ERROR_CONTENT_NOT_AVAILABLE);
    EXPECT_FALSE(vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    visit.Leave();
    MapVisit there;
    there.Enter(visit.warp->networkAddress, visit.warp->networkPort, own);
    EXPECT_EQ(there.ready, AckResponseCode::Success);

    // A player on the first map whispers to the one who went on, and both hear it once.
    ASSERT_EQ(CentralFixture::Register(*player, "carol", "secret"), UITextKeys::NONE);
    CentralNetworkManager* other = Connect();
    const ResponseUserLoginMessage carol = CentralFixture::LogIn(*other, "carol", "secret");
    ASSERT_EQ(CentralFixture::Create(*other, "Talker"), UITextKeys::NONE);
    const PlayerCharacterDataPtr talker = CentralFixture::Characters(*other).characters.at(0);
    MapVisit talk;
    talk.Enter(selected.networkAddress, selected.networkPort,
               {.userId = carol.userId, .userToken = carol.accessToken, .selectedCharacterId = talker->Id()});
    ASSERT_EQ(talk.ready, AckResponseCode::Success);
    // The other map hears of the new user before the line can find it.
    StepSeconds(1);
    talk.Say(ChatChannel::Whisper, "Talker", "over the hills", "Walker");
    EXPECT_TRUE(Eventually([&] {
        talk.Pump();
        there.Pump();
        return there.Heard("over the hills") > 0 && talk.Heard("over the hills") > 0;
    }));
    StepSeconds(1);
    talk.Pump();
    there.Pump();
    EXPECT_EQ(there.Heard("over the hills"), 1u);
    EXPECT_EQ(talk.Heard("over the hills"), 1u);
    // A ban puts its player out at once, and keeps the account out.
    vale->ServerUserHandlers()->BanUserByCharacterName("Talker", 1);
    EXPECT_TRUE(Eventually([&] {
        talk.Pump();
        return !talk.client.IsConnected();
    }));
    MapVisit banned;
    banned.Enter(selected.networkAddress, selected.networkPort,
                 {.userId = carol.userId, .userToken = carol.accessToken, .selectedCharacterId = talker->Id()});
    EXPECT_EQ(banned.entered, AckResponseCode::Error);
    talk.Leave();
    there.Leave();
    Engine::Destroy(&other->Owner());

    // Every process again: the character is where it went, with its gold.
    // The map here lets its last saves finish before its database client goes.
    vale->StopServer();
    StepSeconds(1);
    Engine::Destroy(&player->Owner());
    Engine::Destroy(&vale->Owner());
    Engine::Destroy(&localDatabase->Owner());
    Step();
    StopAll();
    StartAll("hollow");
    player = Connect();
    ASSERT_EQ(CentralFixture::LogIn(*player, "bob", "secret").message, UITextKeys::NONE);
    const PlayerCharacterDataPtr saved = CentralFixture::Characters(*player).characters.at(0);
    EXPECT_EQ(saved->CurrentMapName(), CentralFixture::MapIdOf("hollow"));
    EXPECT_EQ(saved->Gold(), gold);
}

TEST_F(MapCluster, APlayerBackWhileALongLingerLastsWaitsForItsEnd) {
    StartAll("hollow");
    CentralNetworkManager* player = Connect();
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    // Longer than an arriving player waits for another map server to let go.
    vale->playerCharacterDespawnMillisecondsDelay = 7000;
    ASSERT_EQ(CentralFixture::Register(*player, "dana", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "dana", "secret");
    ASSERT_EQ(CentralFixture::Create(*player, "Lingerer"), UITextKeys::NONE);
    const PlayerCharacterDataPtr lingerer = CentralFixture::Characters(*player).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, lingerer->Id());
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = lingerer->Id()};
    MapVisit visit;
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    ASSERT_EQ(visit.ready, AckResponseCode::Success);

    visit.Leave();
    const auto left = std::chrono::steady_clock::now();
    MapVisit back;
    back.Enter(selected.networkAddress, selected.networkPort, own);
    EXPECT_EQ(back.ready, AckResponseCode::Success);
    EXPECT_GE(std::chrono::steady_clock::now() - left, std::chrono::milliseconds(6500));
    back.Leave();
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, AnInstanceOpensForItsPlayerKeepsTheWayBackAndEndsOnceEmpty) {
    StartAll("hollow");
    CentralNetworkManager* player = Connect();
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    ASSERT_EQ(CentralFixture::Register(*player, "dave", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "dave", "secret");
    ASSERT_EQ(CentralFixture::Create(*player, "Delver"), UITextKeys::NONE);
    const PlayerCharacterDataPtr delver = CentralFixture::Characters(*player).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, delver->Id());
    MapVisit visit;
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = delver->Id()};
    visit.Enter(selected.networkAddress, selected.networkPort, own);
    ASSERT_EQ(visit.ready, AckResponseCode::Success);
    auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(login.userId));
    ASSERT_TRUE(entity);

    // Another player with a valid login, who was not sent in.
    CentralNetworkManager* other = Connect();
    ASSERT_EQ(CentralFixture::Register(*other, "gail", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage gail = CentralFixture::LogIn(*other, "gail", "secret");
    ASSERT_EQ(CentralFixture::Create(*other, "Stranger"), UITextKeys::NONE);
    const MapEnterGameData stranger{.userId = gail.userId,
                                    .userToken = gail.accessToken,
                                    .selectedCharacterId = CentralFixture::Characters(*other).characters.at(0)->Id()};

    vale->WarpCharacterToInstance(entity, CentralFixture::MapIdOf("hollow"), {1, 0, 1}, false, {});
    ASSERT_TRUE(visit.AwaitWarp());
    visit.Leave();
    MapVisit intruder;
    intruder.Enter(visit.warp->networkAddress, visit.warp->networkPort, stranger);
    EXPECT_NE(intruder.ready, AckResponseCode::Success);
    ASSERT_TRUE(intruder.AwaitKick());
    EXPECT_EQ(intruder.kickedFor, UITextKeys::UI_ERROR_INVALID_DATA);
    MapVisit inside;
    inside.Enter(visit.warp->networkAddress, visit.warp->networkPort, own);
    EXPECT_EQ(inside.ready, AckResponseCode::Success);
    inside.Leave();
    // A warp lets its character in once: coming back without one is refused as well.
    MapVisit again;
    again.Enter(visit.warp->networkAddress, visit.warp->networkPort, own);
    ASSERT_TRUE(again.AwaitKick());
    EXPECT_EQ(again.kickedFor, UITextKeys::UI_ERROR_INVALID_DATA);

    // Saved on its way in and on its way out, the character is still where it came from.
    EXPECT_TRUE(Eventually(
        [&] {
            const PlayerCharacterDataPtr saved = CentralFixture::Characters(*player).characters.at(0);
            return saved->CurrentMapName() == CentralFixture::MapIdOf("vale");
        },
        20));
    EXPECT_TRUE(Eventually([&] { return !MapVisit::Answers(visit.warp->networkAddress, visit.warp->networkPort); },
                           MapNetworkManager::TERMINATE_INSTANCE_DELAY + 30));

    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, APartyChatsAcrossMapServers) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    struct Member {
        ResponseUserLoginMessage login;
        PlayerCharacterDataPtr character;
        MapVisit visit;
    };
    std::map<std::string, Member> members;
    for (const std::string name : {"erin", "finn"}) {
        CentralNetworkManager* account = Connect();
        ASSERT_EQ(CentralFixture::Register(*account, name, "secret"), UITextKeys::NONE);
        Member& member = members[name];
        member.login = CentralFixture::LogIn(*account, name, "secret");
        ASSERT_EQ(CentralFixture::Create(*account, name + "char"), UITextKeys::NONE);
        member.character = CentralFixture::Characters(*account).characters.at(0);
        const ResponseSelectCharacterMessage selected = SelectWhenServed(*account, member.character->Id());
        member.visit.Enter(selected.networkAddress, selected.networkPort,
                           {.userId = member.login.userId,
                            .userToken = member.login.accessToken,
                            .selectedCharacterId = member.character->Id()});
        ASSERT_EQ(member.visit.ready, AckResponseCode::Success);
    }
    Member& erin = members["erin"];
    Member& finn = members["finn"];
    EXPECT_EQ(erin.visit.Ask(GameNetworkingConsts::CreateParty, {.shareExp = true, .shareItem = false}),
              UITextKeys::NONE);
    EXPECT_EQ(erin.visit.Ask(GameNetworkingConsts::SendPartyInvitation, {.inviteeId = finn.character->Id()}),
              UITextKeys::NONE);
    ASSERT_EQ(vale->ServerPartyHandlers()->PartiesCount(), 1);
    const int32_t partyId = vale->ServerPartyHandlers()->GetParties().front()->id;
    EXPECT_EQ(finn.visit.Ask(GameNetworkingConsts::AcceptPartyInvitation,
                             {.partyId = partyId, .inviterId = erin.character->Id()}),
              UITextKeys::UI_PARTY_INVITATION_ACCEPTED);

    // Finn goes on to the other map, where the party is read again, and hears the party there.
    auto* finnEntity = dynamic_cast<BasePlayerCharacterEntity*>(
        vale->ServerUserHandlers()->TryGetPlayerCharacterByUserId(finn.login.userId));
    ASSERT_TRUE(finnEntity);
    vale->WarpCharacter(finnEntity, CentralFixture::MapIdOf("hollow"), {2, 0, 2}, false, {});
    ASSERT_TRUE(finn.visit.AwaitWarp());
    finn.visit.Leave();
    MapVisit there;
    there.Enter(finn.visit.warp->networkAddress, finn.visit.warp->networkPort,
                {.userId = finn.login.userId,
                 .userToken = finn.login.accessToken,
                 .selectedCharacterId = finn.character->Id()});
    ASSERT_EQ(there.ready, AckResponseCode::Success);
    StepSeconds(1);
    erin.visit.Say(ChatChannel::Party, "erinchar", "hold the bridge");
    EXPECT_TRUE(Eventually([&] {
        erin.visit.Pump();
        there.Pump();
        return there.Heard("hold the bridge") > 0;
    }));
    // And hears once of the party's new setting, made on the first map.
    EXPECT_EQ(erin.visit.Ask(GameNetworkingConsts::ChangePartySetting, {.shareExp = false, .shareItem = true}),
              UITextKeys::NONE);
    const auto settings = [&] {
        return std::ranges::count_if(there.partyUpdates, [&](const UpdatePartyMessage& update) {
            return update.type == UpdatePartyMessage::UpdateType::Setting && update.id == partyId && !update.shareExp &&
                   update.shareItem;
        });
    };
    EXPECT_TRUE(Eventually([&] {
        there.Pump();
        return settings() > 0;
    }));
    StepSeconds(1);
    there.Pump();
    EXPECT_EQ(settings(), 1);
    there.Leave();
    erin.visit.Leave();
    vale->StopServer();
    StepSeconds(1);
}

/// The cluster over secure web sockets: a certificate of the test's own authority for loopback's address, which the
/// players trust, and whose password the servers find in their environment.
class SecureMapCluster : public MapCluster {
public:
    void SetUp() override {
        MapCluster::SetUp();
        certificate = authority.Issue(
            "cluster.p12",
            {.subjectNames = "IP:127.0.0.1", .form = TestAuthority::Form::Pkcs12, .password = CERTIFICATE_PASSWORD});
    }

    void Prepare(CentralNetworkManager& client) override {
        client.useWebSocket = client.webSocketSecure = true;
        client.webSocketAuthorityPath = authority.AuthorityPath();
    }

    static std::vector<std::string> Secure(const std::string& certificatePath) {
        return {"-useWebSocket", "-webSocketSecure", "-webSocketCertPath", certificatePath};
    }

    /// The reason that a player who connects there is refused for, once a server answers there at all.
    std::string Refusal(const std::string& host, int port) {
        std::string refusal;
        EXPECT_TRUE(Eventually(
            [&] {
                auto* client = Engine::World::Create("Doubter")->AddComponent<CentralNetworkManager>();
                Prepare(*client);
                client->StartClient(host, port);
                const bool isOver = Eventually([&] { return !client->IsClient() || client->IsClientConnected(); }, 10);
                EXPECT_TRUE(isOver);
                EXPECT_FALSE(client->IsClientConnected());
                Engine::Destroy(&client->Owner());
                for (const std::string& error : TakeErrors()) {
                    if (error.find("certificate") != std::string::npos) {
                        refusal = error;
                    }
                }
                return !refusal.empty();
            },
            60));
        return refusal;
    }

    Orvane::Testing::TestAuthority authority{"map-cluster"};
    std::string certificate;
};

TEST_F(SecureMapCluster, APlayerWhoTrustsTheServersAuthorityPlaysAndOneGivenTheWrongNameOrAnOldCertificateIsRefused) {
    // One map server, at the first port of the spawned ones, which leaves the next two to a second central server.
    StartAll(CentralFixture::MapIdOf("vale"), Secure(certificate));
    CentralNetworkManager* player = Connect();
    ASSERT_EQ(CentralFixture::Register(*player, "gwen", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*player, "gwen", "secret");
    ASSERT_EQ(login.message, UITextKeys::NONE);
    ASSERT_EQ(CentralFixture::Create(*player, "Warden"), UITextKeys::NONE);
    const PlayerCharacterDataPtr warden = CentralFixture::Characters(*player).characters.at(0);
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*player, warden->Id());
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    // The map server is at its machine's address, and the player goes in the way that the central server took it.
    EXPECT_EQ(selected.networkAddress, "127.0.0.1");

    MapVisit visit;
    visit.client.useWebSocket = visit.client.webSocketSecure = true;
    visit.client.webSocketAuthorityPath = authority.AuthorityPath();
    visit.Enter(selected.networkAddress, selected.networkPort,
                {.userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = warden->Id()});
    ASSERT_EQ(visit.ready, AckResponseCode::Success);
    EXPECT_TRUE(visit.client.useWebSocket);
    EXPECT_TRUE(visit.client.webSocketSecure);
    EXPECT_EQ(visit.Ask(GameNetworkingConsts::CreateParty, {.shareExp = true, .shareItem = false}), UITextKeys::NONE);
    visit.Say(ChatChannel::Global, "Warden", "the gates are open");
    EXPECT_TRUE(Eventually([&] {
        visit.Pump();
        return visit.Heard("the gates are open") == 1;
    }));
    visit.Leave();

    // The certificate names the address alone, so a player who asks for the machine by name is refused.
    EXPECT_THAT(Refusal("localhost", base + 1), testing::AllOf(testing::HasSubstr("Refused the server localhost:"),
                                                               testing::HasSubstr("hostname mismatch")));

    // A second central server on the same database, whose certificate has run out.
    const std::string expired =
        authority.Issue("expired.pem", {.subjectNames = "IP:127.0.0.1", .fromDay = -30, .untilDay = -1});
    std::vector<std::string> late{"-startCentralServer",   "-databaseManagerPort",   std::to_string(base),
                                  "-centralPort",          std::to_string(base + 6), "-clusterPort",
                                  std::to_string(base + 7)};
    const std::vector<std::string> secure = Secure(expired);
    late.insert(late.end(), secure.begin(), secure.end());
    servers.push_back(std::make_unique<ServerProcess>(folder, late, Secrets()));
    EXPECT_THAT(Refusal("127.0.0.1", base + 6), testing::AllOf(testing::HasSubstr("Refused the server 127.0.0.1:"),
                                                               testing::HasSubstr("certificate has expired")));

    // Encrypted throughout: no server warned, and the map servers too took players over secure web sockets.
    Engine::Destroy(&player->Owner());
    Step();
    StopAll();
    const std::string log = ServerLog();
    EXPECT_THAT(log, testing::HasSubstr("over secure web sockets and the cluster"));
    EXPECT_THAT(log,
                testing::HasSubstr("on port " + std::to_string(selected.networkPort) + " over secure web sockets"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("unencrypted")));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr(CERTIFICATE_PASSWORD)));
}

TEST_F(MapCluster, AGuildMemberOnTheOtherMapServerHearsOfEachChangeOnceAndOneItemTakenFromBothEndsInOnePlace) {
    StartAll("hollow");
    MapNetworkManager* vale = ServeMapHere(CentralFixture::MapIdOf("vale"));
    Account hana, ivan, jon;
    Open(hana, "hana");
    Open(ivan, "ivan");
    Open(jon, "jon");
    // Founding a guild costs gold.
    ASSERT_TRUE(EntityOf(*vale, hana));
    EntityOf(*vale, hana)->SetGold(1000);
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::CreateGuild, {.guildName = "Wardens"}), UITextKeys::NONE);
    ASSERT_EQ(vale->ServerGuildHandlers()->GuildsCount(), 1);
    const int32_t guildId = vale->ServerGuildHandlers()->GetGuilds().front()->id;
    const auto invite = [&](Account& member) {
        ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::SendGuildInvitation, {.inviteeId = member.character->Id()}),
                  UITextKeys::NONE);
        ASSERT_EQ(member.visit.Ask(GameNetworkingConsts::AcceptGuildInvitation,
                                   {.guildId = guildId, .inviterId = hana.character->Id()}),
                  UITextKeys::UI_GUILD_INVITATION_ACCEPTED);
    };
    invite(ivan);
    MapVisit there;
    WarpAway(*vale, ivan, "hollow", there);
    // The other map hears of the new user.
    StepSeconds(1);

    // Ivan, on the other map server, hears of each change made on the first once.
    const std::string ivanId = ivan.character->Id();
    const std::string jonId = jon.character->Id();
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::ChangeGuildMessage, {.message = "meet at dawn"}), UITextKeys::NONE);
    const GuildRoleData keeper{.roleName = "Keeper", .canUseStorage = true};
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::ChangeGuildRole, {.guildRole = 1, .guildRoleData = keeper}),
              UITextKeys::NONE);
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::ChangeMemberGuildRole, {.memberId = ivanId, .guildRole = 1}),
              UITextKeys::NONE);
    invite(jon);
    ASSERT_EQ(jon.visit.Ask(GameNetworkingConsts::LeaveGuild, {}), UITextKeys::NONE);
    using Type = UpdateGuildMessage::UpdateType;
    using MemberType = UpdateSocialMemberMessage::UpdateType;
    const auto updates = [&](const std::function<bool(const UpdateGuildMessage&)>& match) {
        return std::ranges::count_if(there.guildUpdates, match);
    };
    const auto memberUpdates = [&](MemberType type, const std::string& id) {
        return std::ranges::count_if(there.guildMembers, [&](const UpdateSocialMemberMessage& update) {
            return update.type == type && update.socialId == guildId && update.character.id == id;
        });
    };
    EXPECT_TRUE(Eventually([&] {
        there.Pump();
        return memberUpdates(MemberType::Remove, jonId) > 0;
    }));
    StepSeconds(1);
    there.Pump();
    EXPECT_EQ(updates([](const UpdateGuildMessage& update) {
                  return update.type == Type::SetGuildMessage && update.guildMessage == "meet at dawn";
              }),
              1);
    EXPECT_EQ(updates([](const UpdateGuildMessage& update) {
                  return update.type == Type::SetGuildRole && update.guildRole == 1 &&
                         update.guildRoleData.roleName == "Keeper" && update.guildRoleData.canUseStorage;
              }),
              1);
    EXPECT_EQ(updates([&](const UpdateGuildMessage& update) {
                  return update.type == Type::SetGuildMemberRole && update.characterId == ivanId &&
                         update.guildRole == 1;
              }),
              1);
    EXPECT_EQ(memberUpdates(MemberType::Add, jonId), 1);
    EXPECT_EQ(memberUpdates(MemberType::Remove, jonId), 1);

    // One item in the guild's storage, which Hana and Ivan have open on their two map servers.
    const StorageId storage{StorageType::Guild, std::to_string(guildId)};
    int32_t dataId = 0;
    for (const auto& [id, item] : GameInstance::Items) {
        dataId = id;
        break;
    }
    ASSERT_TRUE(Stored(localDatabase->ReadStorageItemsAsync({.StorageType = StorageType::Guild,
                                                             .StorageOwnerId = storage.storageOwnerId,
                                                             .ReadForUpdate = true}))
                    .IsSuccess());
    ASSERT_TRUE(Stored(localDatabase->UpdateStorageItemsAsync({.StorageType = StorageType::Guild,
                                                               .StorageOwnerId = storage.storageOwnerId,
                                                               .StorageItems = {CharacterItem::Create(dataId)}}))
                    .IsSuccess());
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Guild}), UITextKeys::NONE);
    ASSERT_EQ(there.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Guild}), UITextKeys::NONE);
    // Characters are saved with what they carry by now.
    WaitReally(3);
    const int32_t before = StoredAmount(dataId, storage, {&hana, &ivan});
    ASSERT_GE(before, 1);

    // Both take it in the same frame.
    const RequestMoveItemFromStorageMessage take{.storageType = StorageType::Guild,
                                                 .storageOwnerId = storage.storageOwnerId,
                                                 .storageItemIndex = 0,
                                                 .storageItemAmount = 1,
                                                 .inventoryItemIndex = -1};
    const auto hanaTook = hana.visit.Send(GameNetworkingConsts::MoveItemFromStorage, take);
    const auto ivanTook = there.Send(GameNetworkingConsts::MoveItemFromStorage, take);
    hana.visit.Pump();
    there.Pump();
    ASSERT_TRUE(Eventually([&] {
        hana.visit.Pump();
        there.Pump();
        return hanaTook->has_value() && ivanTook->has_value();
    }));
    EXPECT_EQ((**hanaTook == UITextKeys::NONE) + (**ivanTook == UITextKeys::NONE), 1);
    WaitReally(3);
    // The database client here says so when the other map server held the storage first.
    for (const std::string& error : TakeErrors())
        EXPECT_THAT(error, testing::HasSubstr("Cannot ReadStorageItemsAsync"));
    hana.visit.Pump();
    there.Pump();
    EXPECT_EQ(StoredAmount(dataId, storage, {&hana, &ivan}), before);
    EXPECT_EQ(StoredAmount(dataId, storage, {}), 0);
    // Each of them, on either map server, sees the storage empty now.
    for (const MapVisit* viewer : {&hana.visit, &there}) {
        ASSERT_FALSE(viewer->storageShown.empty());
        EXPECT_TRUE(std::ranges::none_of(viewer->storageShown.back(),
                                         [](const CharacterItemPtr& item) { return NotEmptySlot(item); }));
    }

    // Put out of the guild on the first map server, Ivan loses it on the other, and its storage with it.
    ASSERT_EQ(hana.visit.Ask(GameNetworkingConsts::KickMemberFromGuild, {.memberId = ivanId}), UITextKeys::NONE);
    EXPECT_TRUE(there.PumpUntil([&] {
        return updates([&](const UpdateGuildMessage& update) {
                   return update.type == Type::Terminate && update.id == guildId;
               }) > 0;
    }));
    EXPECT_EQ(there.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Guild}),
              UITextKeys::UI_ERROR_CANNOT_ACCESS_STORAGE);

    there.Leave();
    hana.visit.Leave();
    jon.visit.Leave();
    vale->StopServer();
    StepSeconds(1);
}

TEST_F(MapCluster, AMapServerKilledWhileACharacterMovesStorageLosesNoItemAndMakesNone) {
    StartAll("hollow");
    const std::string valeId = CentralFixture::MapIdOf("vale");
    const int valePort = base + 7;
    std::unique_ptr<ServerProcess> vale = StartMapServer(valeId, valePort);
    ConnectDatabase();
    CentralNetworkManager* central = Connect();
    ASSERT_EQ(CentralFixture::Register(*central, "kim", "secret"), UITextKeys::NONE);
    const ResponseUserLoginMessage login = CentralFixture::LogIn(*central, "kim", "secret");
    ASSERT_EQ(CentralFixture::Create(*central, "Keeper"), UITextKeys::NONE);
    const PlayerCharacterDataPtr keeper = CentralFixture::Characters(*central).characters.at(0);
    const MapEnterGameData own{
        .userId = login.userId, .userToken = login.accessToken, .selectedCharacterId = keeper->Id()};

    // Items of their own in the account's storage, each to be found in one place only, whatever happens. None is
    // of a kind that the character carries, so that none joins a stack of another.
    const StorageId storage{StorageType::Player, login.userId};
    std::set<int32_t> carried;
    const auto made = Stored(localDatabase->ReadCharacterAsync({.UserId = login.userId, .CharacterId = keeper->Id()}));
    ASSERT_TRUE(made.IsSuccess() && made.Response.CharacterData);
    for (const auto* list : {&made.Response.CharacterData->NonEquipItems(), &made.Response.CharacterData->EquipItems()})
        for (const CharacterItemPtr& item : *list)
            if (NotEmptySlot(item))
                carried.insert(item->dataId);
    std::vector<CharacterItemPtr> items;
    for (const auto& [dataId, item] : GameInstance::Items) {
        if (!carried.contains(dataId))
            items.push_back(CharacterItem::Create(dataId));
        if (items.size() == 6)
            break;
    }
    ASSERT_EQ(items.size(), 6u);
    ASSERT_TRUE(Stored(localDatabase->ReadStorageItemsAsync({.StorageType = storage.storageType,
                                                             .StorageOwnerId = storage.storageOwnerId,
                                                             .ReadForUpdate = true}))
                    .IsSuccess());
    ASSERT_TRUE(Stored(localDatabase->UpdateStorageItemsAsync({.StorageType = storage.storageType,
                                                               .StorageOwnerId = storage.storageOwnerId,
                                                               .StorageItems = items}))
                    .IsSuccess());
    /// Where each item is, as stored: the places that hold one of its kind. A move gives it a new id in the bag.
    const auto places = [&] {
        std::map<int32_t, int> found;
        const auto held = Stored(localDatabase->ReadStorageItemsAsync(
            {.StorageType = storage.storageType, .StorageOwnerId = storage.storageOwnerId}));
        EXPECT_TRUE(held.IsSuccess());
        for (const CharacterItemPtr& item : held.Response.StorageCharacterItems)
            if (NotEmptySlot(item))
                found[item->dataId] += item->amount;
        const auto read =
            Stored(localDatabase->ReadCharacterAsync({.UserId = login.userId, .CharacterId = keeper->Id()}));
        EXPECT_TRUE(read.IsSuccess() && read.Response.CharacterData);
        if (read.Response.CharacterData) {
            for (const CharacterItemPtr& item : read.Response.CharacterData->NonEquipItems())
                if (NotEmptySlot(item))
                    found[item->dataId] += item->amount;
            for (const CharacterItemPtr& item : read.Response.CharacterData->EquipItems())
                if (NotEmptySlot(item))
                    found[item->dataId] += item->amount;
        }
        return found;
    };
    const auto expectEachOnce = [&](std::string_view when) {
        const std::map<int32_t, int> found = places();
        for (const CharacterItemPtr& item : items)
            EXPECT_EQ(ValueOr(found, item->dataId), 1) << "item " << item->dataId << " " << when;
    };

    // The map server that was killed leaves the central server a while after its end, and lets the user in after that.
    const auto enterAgain = [&](MapVisit& visit) {
        const ResponseSelectCharacterMessage selected = SelectWhenServed(*central, keeper->Id());
        EXPECT_EQ(selected.networkPort, valePort);
        return Eventually(
            [&] {
                visit.ready.reset();
                visit.entered.reset();
                visit.Leave();
                visit.Enter(selected.networkAddress, selected.networkPort, own);
                return visit.ready == AckResponseCode::Success;
            },
            90);
    };
    // The move is sent, and the map server is killed a moment later: at once, while it reads the storage, while it
    // writes, after it has written.
    int moved = 0;
    for (const int delayMilliseconds : {200, 40, 12, 9, 6, 3, 0}) {
        const auto held = Stored(localDatabase->ReadStorageItemsAsync(
            {.StorageType = storage.storageType, .StorageOwnerId = storage.storageOwnerId}));
        const auto& slots = held.Response.StorageCharacterItems;
        const int index = static_cast<int>(
            std::ranges::find_if(slots, [](const CharacterItemPtr& item) { return NotEmptySlot(item); }) -
            slots.begin());
        ASSERT_LT(index, static_cast<int>(slots.size()));
        MapVisit visit;
        ASSERT_TRUE(enterAgain(visit));
        ASSERT_EQ(visit.Ask(GameNetworkingConsts::OpenStorage, {.storageType = StorageType::Player}), UITextKeys::NONE);
        ASSERT_TRUE(Eventually([&] {
            visit.Pump();
            return visit.storagesOpened > 0;
        }));
        // A server killed between its read for the move and its write leaves the storage held a while, and the moves
        // that follow are refused until the hold lapses.
        const std::shared_ptr<std::optional<UITextKeys>> answer =
            visit.Send(GameNetworkingConsts::MoveItemFromStorage, {.storageType = storage.storageType,
                                                                   .storageOwnerId = storage.storageOwnerId,
                                                                   .storageItemIndex = index,
                                                                   .storageItemAmount = 1,
                                                                   .inventoryItemIndex = -1});
        visit.Pump();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMilliseconds);
        while (std::chrono::steady_clock::now() < until && !answer->has_value())
            visit.Pump();
        vale->Kill();
        moved += *answer == UITextKeys::NONE ? 1 : 0;
        expectEachOnce(fmt::format("after a kill {} ms after the move", delayMilliseconds));
        const auto left = Stored(localDatabase->ReadStorageItemsAsync(
            {.StorageType = storage.storageType, .StorageOwnerId = storage.storageOwnerId}));
        std::cout << "Killed " << delayMilliseconds << " ms after the move, "
                  << (answer->has_value() ? fmt::format("answered {}", static_cast<int>(**answer)) : "unanswered")
                  << ", "
                  << std::ranges::count_if(left.Response.StorageCharacterItems,
                                           [](const CharacterItemPtr& item) { return NotEmptySlot(item); })
                  << " items left in the storage\n";
        visit.Leave();
        vale = StartMapServer(valeId, valePort);
    }
    // The map server comes back with the character as it was stored.
    MapVisit visit;
    ASSERT_TRUE(enterAgain(visit));
    visit.Leave();
    StepSeconds(1);
    expectEachOnce("after the last restart");
    std::cout << moved << " of the moves were done and answered before their server was killed\n";
}

} // namespace
} // namespace Orvane::MMO::Testing
