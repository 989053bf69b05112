#pragma once

#include "../client/CentralFixture.h"
#include "../client/MapEntering.h"
#include "engine/net/NetGameManager.h"
#include "engine/net/TestAuthority.h"
#include "mmo/database/rest/RestDatabaseClient.h"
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
#include "support/ServerProcess.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace Orvane::MMO::Testing {

using Engine::AckResponseCode;
using Orvane::Testing::ServerProcess;
namespace fs = std::filesystem;

/// Steps the world in real time until the task is over, and gives its result.
template <class T>
T Finished(Engine::Task<T> task) {
    EXPECT_TRUE(Eventually([&] { return !task.IsRunning(); }, 40));
    return task.Result();
}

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
    std::vector<UpdateSocialMemberMessage> partyMembers;
    /// Each answer to the question whether a character is online: its id, and the seconds since it was last seen.
    std::vector<std::pair<std::string, int32_t>> onlineMarks;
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
        client.RegisterMessage(GameNetworkingConsts::UpdatePartyMember, [this](Engine::MessageContext& message) {
            partyMembers.push_back(message.reader.Read<UpdateSocialMemberMessage>());
        });
        client.RegisterMessage(GameNetworkingConsts::NotifyOnlineCharacter, [this](Engine::MessageContext& message) {
            auto characterId = message.reader.Read<std::string>();
            onlineMarks.emplace_back(std::move(characterId), message.reader.Read<int32_t>());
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
        client.RegisterResponse(GameNetworkingConsts::MailList);
        client.RegisterResponse(GameNetworkingConsts::ClaimMailItems);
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
        SendMapEntering(
            client, login, [this](AckResponseCode code) { entered = code; },
            [this](AckResponseCode readiness) { ready = readiness; });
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

    /// A request's whole answer, once it has come.
    template <class Request, class Response>
    std::optional<Response> Fetch(Engine::RequestType<Request, Response> type, const Request& request) {
        auto answer = std::make_shared<std::optional<Response>>();
        client.SendRequest(type, request,
                           [answer](const Engine::ResponseContext&, AckResponseCode, const Response& response) {
                               *answer = response;
                           });
        EXPECT_TRUE(Eventually([&] {
            Pump();
            return answer->has_value();
        }));
        return *answer;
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
        RegisterClientTypes();
        MountShippedContent();
    }
    ~MapCluster() override { ResetGame(); }

    void SetUp() override {
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
        folder = fs::temp_directory_path() / fmt::format("orvane-map-cluster-{}", getpid());
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Its servers' ports in a row from the first, the map-spawn server's maps and instances among them.
        base = ServerProcess::FreePorts(PORT_COUNT);
    }
    void TearDown() override {
        // A map served here may still be saving its players; the database service must see those saves through.
        if (localDatabase && localDatabase->IsClientConnected()) {
            EXPECT_TRUE(Eventually([&] { return localDatabase->Client().PendingRequestCount() == 0; }, 30));
        }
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

    /// orvane-server, or another program beside the tests, with these options and that environment, the servers'
    /// secrets unless told otherwise, in the test's folder, where its databases and settings stay between runs. What
    /// it prints goes to the servers' log there, or to a log of its own. Destroyed, it is asked to stop as an operator
    /// would, and waited for.
    std::unique_ptr<ServerProcess> StartServer(std::vector<std::string> options,
                                               std::vector<std::string> environment = Secrets(),
                                               std::string program = {}, std::string_view logName = "server.log") {
        return std::make_unique<ServerProcess>(ServerProcess::Options{.arguments = std::move(options),
                                                                      .environment = std::move(environment),
                                                                      .folder = folder,
                                                                      .program = std::move(program),
                                                                      .log = folder / logName,
                                                                      .stopSeconds = STOP_SECONDS});
    }

    /// The maps that the map-spawn server starts; all of them when empty. The central server and its map servers
    /// take players the way the options say.
    void StartAll(const std::string& spawnMaps = "", const std::vector<std::string>& transport = {}) {
        const std::string database = std::to_string(base);
        servers.push_back(StartServer({"-startDatabaseServer", "-databaseManagerPort", database}));
        std::vector<std::string> cluster{
            "-startCentralServer", "-startMapSpawnServer",   "-databaseManagerPort", database,
            "-centralPort",        std::to_string(base + 1), "-clusterPort",         std::to_string(base + 2),
            "-mapSpawnPort",       std::to_string(base + 3), "-spawnStartPort",      std::to_string(base + 5)};
        if (!spawnMaps.empty()) {
            cluster.insert(cluster.end(), {"-spawnMaps", spawnMaps});
        }
        cluster.insert(cluster.end(), transport.begin(), transport.end());
        servers.push_back(StartServer(cluster));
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

    /// The same cluster with its data behind an HTTP database API over the store, in place of the database service;
    /// the API does not serve the operations whose paths are given.
    void StartAllOverRest(const std::string& spawnMaps, const std::vector<std::string>& unservedPaths = {}) {
        const std::string apiPort = std::to_string(base + 4);
        std::vector<std::string> api{"-port", apiPort, "-sqliteDbPath", (folder / "api.sqlite3").string()};
        for (const std::string& path : unservedPaths)
            api.insert(api.end(), {"-without", path});
        servers.push_back(
            StartServer(api, {std::string("ORVANE_DATABASE_API_KEY=") + API_KEY}, "database-api-server", "api.log"));
        ASSERT_TRUE(servers.back()->WaitFor("Serving HTTP on", 60)) << servers.back()->Output();
        fs::create_directories(folder / "Config");
        std::ofstream(folder / "Config" / "serverConfig.json")
            << fmt::format(R"({{"dbApiUrl":"http://127.0.0.1:{}/api/","dbSecretKey":"{}"}})", apiPort, API_KEY);
        servers.push_back(StartServer({"-startCentralServer", "-startMapSpawnServer", "-useCustomDatabaseClient",
                                       "-centralPort", std::to_string(base + 1), "-clusterPort",
                                       std::to_string(base + 2), "-mapSpawnPort", std::to_string(base + 3),
                                       "-spawnStartPort", std::to_string(base + 5), "-spawnMaps", spawnMaps},
                                      {std::string(ServerSecrets::CLUSTER_CONNECT_KEY) + "=" + CLUSTER_KEY}));
    }

    /// A REST database client of the API that StartAllOverRest runs, as a map server here would have it.
    RestDatabaseClient* RestClientHere() {
        return Engine::World::Create("Database")->AddComponent<RestDatabaseClient>([&](RestDatabaseClient& rest) {
            rest.apiUrl = fmt::format("http://127.0.0.1:{}/api/", base + 4);
            rest.secretKey = API_KEY;
        });
    }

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
                // A map server that has gone holds its users until the central server sees that it has.
                return selected.message != UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY &&
                       selected.message != UITextKeys::UI_ERROR_ALREADY_SELECT_CHARACTER;
            },
            60));
        return selected;
    }

    /// A client of the database service in this process, kept connected as a server process keeps its own.
    DatabaseNetworkManager* ConnectDatabase() {
        auto* database = localDatabase = Engine::World::Create("Database")->AddComponent<DatabaseNetworkManager>();
        Engine::World::KeepAcrossScenes(database->Owner());
        database->networkPort = base;
        database->connectKey = DATABASE_KEY;
        DatabaseNetworkManager::KeepConnected(database).TieTo(database);
        EXPECT_TRUE(Eventually([&] { return database->IsClientConnected(); }, 60));
        return database;
    }

    /// A map server of its own, as the map-spawn server would start it.
    std::unique_ptr<ServerProcess> StartMapServer(const std::string& mapId, int port) {
        return StartServer({"-startMapServer", "-mapId", mapId, "-mapPort", std::to_string(port), "-clusterPort",
                            std::to_string(base + 2), "-databaseManagerPort", std::to_string(base)});
    }

    /// The server of a map in this process, as orvane-server would run it, with what goes beside its manager.
    MapNetworkManager* ServeMapHere(const std::string& mapId,
                                    const std::function<void(Engine::SceneObject&)>& addOns = {}) {
        DatabaseNetworkManager* database = ConnectDatabase();
        // Where the map's request handlers find the database, as in a server process.
        auto* instance = Engine::World::Create("ServerInstance")->AddComponent<MMOServerInstance>();
        instance->databaseNetworkManager = database;
        Engine::SceneObject* owner = Engine::World::Create("Map");
        if (addOns) {
            addOns(*owner);
        }
        auto* map = owner->AddComponent<MapNetworkManager>();
        map->networkPort = base + 8;
        // As many players as the tests bring, which a manager's default of a LAN party would not take.
        map->maxConnections = 64;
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
    /// Until the map server has heard from the central server that the map has a server: a trip there is refused
    /// before it is paid for while none is known, and the map-spawn server's map may register after this one.
    static bool AwaitServed(const MapNetworkManager& from, const std::string& map) {
        return Eventually([&] { return from.IsMapServed(CentralFixture::MapIdOf(map)); }, 60);
    }

    void WarpAway(MapNetworkManager& from, Account& account, const std::string& map, MapVisit& there) {
        BasePlayerCharacterEntity* entity = EntityOf(from, account);
        ASSERT_TRUE(entity);
        ASSERT_TRUE(AwaitServed(from, map));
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
        EXPECT_TRUE(held.IsDone());
        int32_t amount = count(held.Response.StorageCharacterItems);
        for (const Account* account : accounts) {
            const auto read = Stored(localDatabase->ReadCharacterAsync(
                {.UserId = account->login.userId, .CharacterId = account->character->Id()}));
            EXPECT_TRUE(read.IsDone() && read.Response.CharacterData);
            if (read.Response.CharacterData)
                amount += count(read.Response.CharacterData->NonEquipItems());
        }
        return amount;
    }

    static constexpr const char* CLUSTER_KEY = "cluster-key-of-the-test";
    static constexpr const char* DATABASE_KEY = "database-key-of-the-test";
    static constexpr const char* API_KEY = "database-api-key-of-the-test";
    static constexpr const char* CERTIFICATE_PASSWORD = "certificate-password-of-the-test";
    fs::path folder;
    /// The first of the ports that the test holds: the database service's, then the central server's, its cluster
    /// endpoint's, the map-spawn server's and the database API's; the spawned maps take the ports after base + 5, and a
    /// map served here base + 8.
    int base = 0;
    static constexpr int PORT_COUNT = 32;
    /// How long a server is given to stop as it is asked, saving its players and stopping the map servers that it
    /// started, before it is killed.
    static constexpr double STOP_SECONDS = 60;
    /// The database client of the map served here.
    DatabaseNetworkManager* localDatabase = nullptr;
    std::vector<std::unique_ptr<ServerProcess>> servers;
};

} // namespace Orvane::MMO::Testing
