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
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/messages/ChatMessage.h"
#include "network/requests/GameRequests.h"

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

    /// Asks it to end as an operator would, and waits until it has.
    void Stop() {
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
    }

private:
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

    MapVisit() {
        client.RegisterMessage(GameNetworkingConsts::Chat, [this](Engine::MessageContext& message) {
            heard.push_back(message.reader.Read<ChatMessage>());
        });
        client.RegisterMessage(GameNetworkingConsts::Warp, [this](Engine::MessageContext& message) {
            warp = message.reader.Read<MMOWarpMessage>();
        });
        // What every game manager asks unless its scene sets another.
        client.connectKey = "Orvane";
        client.RegisterResponse(Engine::NetGameManager::ENTER_GAME);
        client.RegisterResponse(GameNetworkingConsts::CreateParty);
        client.RegisterResponse(GameNetworkingConsts::SendPartyInvitation);
        client.RegisterResponse(GameNetworkingConsts::AcceptPartyInvitation);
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

    void Leave() { client.Stop(); }

    /// The code of a request's answer, once it has come.
    template <class Request, class Response>
    std::optional<UITextKeys> Ask(Engine::RequestType<Request, Response> type, const Request& request) {
        std::optional<UITextKeys> code;
        client.SendRequest(type, request,
                           [&](const Engine::ResponseContext&, AckResponseCode, const Response& response) {
                               code = response.message;
                           });
        EXPECT_TRUE(Eventually([&] {
            Pump();
            return code.has_value();
        }));
        return code;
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
        return Eventually(
            [&] {
                client.Update();
                client.Flush();
                return warp.has_value();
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

    /// The server of a map in this process, as orvane-server would run it.
    MapNetworkManager* ServeMapHere(const std::string& mapId) {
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
    ASSERT_TRUE(visit.AwaitWarp());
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

    vale->WarpCharacterToInstance(entity, CentralFixture::MapIdOf("hollow"), {1, 0, 1}, false, {});
    ASSERT_TRUE(visit.AwaitWarp());
    visit.Leave();
    MapVisit inside;
    inside.Enter(visit.warp->networkAddress, visit.warp->networkPort, own);
    EXPECT_EQ(inside.ready, AckResponseCode::Success);
    inside.Leave();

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

} // namespace
} // namespace Orvane::MMO::Testing
