// A hostile client against the real servers on loopback: the database service, the central server and the map-spawn
// server with the map server that it starts, each a process of its own. Beside it an honest player plays. Every
// request of the central server and of the map server comes with wrong tokens, other players' users and characters,
// replays, counts at the ends of their range and several times in one frame; the harmful ones are all refused, the
// honest player keeps its session, its answers and its character, and the servers go on answering.

#include "../client/CentralFixture.h"
#include "../client/ClusterPlayer.h"
#include "../client/MapEntering.h"
#include "engine/net/NetGameManager.h"
#include "engine/net/messaging/Messages.h"
#include "mmo/servers/config/ServerConfig.h"
#include "mmo/servers/map/MapServerMessages.h"
#include "network/GameNetworkingConsts.h"
#include "network/messages/ChatMessage.h"
#include "network/requests/GameRequests.h"
#include "support/ServerProcess.h"

#include <set>

namespace Orvane::MMO::Testing {
namespace {

using Engine::AckResponseCode;
using Orvane::Testing::ServerProcess;

/// The servers' processes, whose output is read as it comes so that they never wait on it.
std::vector<std::unique_ptr<ServerProcess>> servers;

/// Steps in real time until the condition holds, reading what the servers print meanwhile.
bool Within(double seconds, const std::function<bool()>& condition) {
    return Eventually(
        [&] {
            for (const auto& server : servers)
                server->Output();
            return condition();
        },
        seconds);
}

/// A player's connection to the map server: it enters as the game does, keeps what it hears and asks anything.
struct MapVisit {
    Engine::NetClient client;
    std::optional<AckResponseCode> entered;
    std::optional<AckResponseCode> ready;
    std::vector<ChatMessage> heard;

    MapVisit() {
        client.connectKey = "Orvane";
        client.RegisterMessage(GameNetworkingConsts::Chat, [this](Engine::MessageContext& message) {
            heard.push_back(message.reader.Read<ChatMessage>());
        });
        client.RegisterResponse(Engine::NetGameManager::ENTER_GAME);
        client.RegisterResponse(Engine::NetGameManager::CLIENT_READY);
#define ORVANE_TEST_ALLOW_SENDING(id, name, ...) client.RegisterResponse(GameNetworkingConsts::name);
        ORVANE_ALL_REQUESTS(ORVANE_TEST_ALLOW_SENDING)
#undef ORVANE_TEST_ALLOW_SENDING
    }

    void Pump() {
        client.Update();
        client.Flush();
    }

    void Enter(int port, const MapEnterGameData& login) {
        ASSERT_TRUE(client.Start("127.0.0.1", static_cast<uint16_t>(port)));
        ASSERT_TRUE(Within(20, [&] {
            Pump();
            return client.IsConnected();
        }));
        SendMapEntering(
            client, login, [this](AckResponseCode code) { entered = code; },
            [this](AckResponseCode readiness) { ready = readiness; });
        ASSERT_TRUE(Within(60, [&] {
            Pump();
            return ready.has_value() || (entered && entered != AckResponseCode::Success) || !client.IsRunning();
        }));
    }

    void Say(const std::string& senderName, const std::string& text) {
        client.Send({}, GameNetworkingConsts::Chat, ChatMessage{.message = text, .senderName = senderName});
        Pump();
    }
    bool Heard(const std::string& text) const {
        return std::ranges::any_of(heard, [&](const ChatMessage& line) { return line.message == text; });
    }
};

/// Whose things a hostile request reaches for.
struct Victim {
    std::string userId;
    std::string characterId;
    std::string characterName;
};

/// A request record aimed at the victim: its ids where the record names a player, its counts at one end of their
/// range, and the other player's storage.
template <class Record>
Record Hostile(const Victim& victim, bool atTheTop) {
    Record record{};
    const int32_t count = atTheTop ? INT32_MAX : INT32_MIN;
#define ORVANE_TEST_AIM(field, value)                                                                                  \
    if constexpr (requires { requires std::is_same_v<decltype(record.field), std::string>; }) {                        \
        record.field = value;                                                                                          \
    }
    ORVANE_TEST_AIM(characterId, victim.characterId)
    ORVANE_TEST_AIM(memberId, victim.characterId)
    ORVANE_TEST_AIM(inviteeId, victim.characterId)
    ORVANE_TEST_AIM(inviterId, victim.characterId)
    ORVANE_TEST_AIM(requesterId, victim.characterId)
    ORVANE_TEST_AIM(requesteeId, victim.characterId)
    ORVANE_TEST_AIM(friendId, victim.characterId)
    ORVANE_TEST_AIM(storageOwnerId, atTheTop ? victim.userId : victim.characterId)
    ORVANE_TEST_AIM(characterName, victim.characterName)
    ORVANE_TEST_AIM(receiverName, victim.characterName)
    ORVANE_TEST_AIM(id, "1")
#undef ORVANE_TEST_AIM
#define ORVANE_TEST_COUNT(field)                                                                                       \
    if constexpr (requires { requires std::is_same_v<decltype(record.field), int32_t>; }) {                            \
        record.field = count;                                                                                          \
    }
    ORVANE_TEST_COUNT(amount)
    ORVANE_TEST_COUNT(gold)
    ORVANE_TEST_COUNT(cash)
    ORVANE_TEST_COUNT(storageItemAmount)
    ORVANE_TEST_COUNT(inventoryItemAmount)
    ORVANE_TEST_COUNT(index)
    ORVANE_TEST_COUNT(nonEquipIndex)
    ORVANE_TEST_COUNT(fromIndex)
    ORVANE_TEST_COUNT(toIndex)
    ORVANE_TEST_COUNT(storageItemIndex)
    ORVANE_TEST_COUNT(inventoryItemIndex)
    ORVANE_TEST_COUNT(socketIndex)
    ORVANE_TEST_COUNT(equipIndex)
    ORVANE_TEST_COUNT(partyId)
    ORVANE_TEST_COUNT(guildId)
    ORVANE_TEST_COUNT(dataId)
    ORVANE_TEST_COUNT(take)
    ORVANE_TEST_COUNT(skip)
#undef ORVANE_TEST_COUNT
    if constexpr (requires { record.storageType; }) {
        record.storageType = atTheTop ? StorageType::Player : StorageType::Guild;
    }
    return record;
}

/// The map requests that take or give what is not the sender's: none of them may succeed for the hostile player.
const std::set<std::string> MUST_BE_REFUSED{
    "MoveItemFromStorage",
    "MoveItemToStorage",
    "SwapOrMergeStorageItem",
    "ChangePartyLeader",
    "KickMemberFromParty",
    "AcceptPartyInvitation",
    "ChangeGuildLeader",
    "KickMemberFromGuild",
    "AcceptGuildInvitation",
    "AcceptGuildRequest",
    "ChangeMemberGuildRole",
    "AcceptFriendRequest",
    "WithdrawUserGold",
    "WithdrawGuildGold",
    "DepositUserGold",
    "DepositGuildGold",
    "SellItem",
    "DismantleItem",
    "ClaimMailItems",
    "SendMail",
    "CashShopBuy",
    "IncreaseAttributeAmount",
    "IncreaseSkillLevel",
    "SwapOrMergeItem",
    "EquipWeapon",
    "EquipArmor",
    "RefineItem",
    "RepairItem",
    "EnhanceSocketItem",
    "RemoveEnhancerFromItem",
    "OpenGacha",
    "ChangeGuildRole",
};

class HostileClient : public Orvane::Testing::EngineTest {
public:
    HostileClient() {
        RegisterGameTypes();
        RegisterServerTypes();
        MountShippedContent();
    }
    ~HostileClient() override {
        servers.clear();
        ResetGame();
    }

    void SetUp() override {
        Engine::Scenes::Load("init");
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
        const std::filesystem::path folder = ServerProcess::TestFolder("hostile-client");
        const std::string database = std::to_string(ServerProcess::FreePort());
        centralPort = ServerProcess::FreePort();
        mapPort = ServerProcess::FreePorts(ServerProcess::SPAWNED_PORTS);
        servers.push_back(std::make_unique<ServerProcess>(
            ClusterProcess(folder, {"-startDatabaseServer", "-databaseManagerPort", database})));
        ASSERT_TRUE(servers.back()->WaitFor("Serving on")) << servers.back()->Output();
        servers.push_back(std::make_unique<ServerProcess>(ClusterProcess(
            folder, {"-startCentralServer", "-startMapSpawnServer", "-databaseManagerPort", database, "-centralPort",
                     std::to_string(centralPort), "-clusterPort", std::to_string(ServerProcess::FreePort()),
                     "-mapSpawnPort", std::to_string(ServerProcess::FreePort()), "-spawnStartPort",
                     std::to_string(mapPort), "-spawnMaps", CentralFixture::MapIdOf("vale")})));
    }

    CentralNetworkManager* Connect() {
        auto* client = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        EXPECT_TRUE(Within(60, [&] {
            if (!client->IsClient())
                client->StartClient("127.0.0.1", centralPort);
            return client->IsClientConnected();
        }));
        return client;
    }

    /// A new account with one character, logged in.
    struct Player {
        CentralNetworkManager* central = nullptr;
        ResponseUserLoginMessage login;
        PlayerCharacterDataPtr character;
    };
    Player MakePlayer(const std::string& name) {
        Player player{.central = Connect()};
        EXPECT_EQ(CentralFixture::Register(*player.central, name, "secret"), UITextKeys::NONE);
        player.login = CentralFixture::LogIn(*player.central, name, "secret");
        EXPECT_EQ(player.login.message, UITextKeys::NONE);
        EXPECT_EQ(CentralFixture::Create(*player.central, name + "char"), UITextKeys::NONE);
        player.character = CentralFixture::Characters(*player.central).characters.at(0);
        return player;
    }

    /// Until the map server has joined the cluster.
    ResponseSelectCharacterMessage SelectWhenServed(CentralNetworkManager& player, const std::string& characterId) {
        ResponseSelectCharacterMessage selected;
        EXPECT_TRUE(Within(90, [&] {
            selected = CentralFixture::Select(player, characterId);
            return selected.message != UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY;
        }));
        return selected;
    }

    /// Whether every server process still runs.
    static bool AllRunning() {
        return std::ranges::all_of(servers, [](const auto& server) { return server->IsRunning(); });
    }

    int centralPort = 0;
    int mapPort = 0;
};

/// A central request's code once it has come.
template <class Request, class Response>
std::optional<UITextKeys> AskCentral(CentralNetworkManager& client, Engine::RequestType<Request, Response> type,
                                     const Request& request) {
    std::optional<UITextKeys> code;
    client.Client().SendRequest(
        type, request,
        [&](const Engine::ResponseContext&, AckResponseCode, const Response& response) { code = response.message; },
        {.timeoutMilliseconds = 10000});
    EXPECT_TRUE(Within(20, [&] { return code.has_value(); }));
    return code;
}

TEST_F(HostileClient, IsRefusedEverythingThatIsNotItsOwnWhileAnHonestPlayerPlaysOn) {
    Player honest = MakePlayer("honest");
    Player mallory = MakePlayer("mallory");
    const Victim victim{.userId = honest.login.userId,
                        .characterId = honest.character->Id(),
                        .characterName = honest.character->CharacterName()};
    const ResponseSelectCharacterMessage selected = SelectWhenServed(*honest.central, honest.character->Id());
    ASSERT_EQ(selected.message, UITextKeys::NONE);
    MapVisit honestVisit;
    honestVisit.Enter(selected.networkPort, {.userId = honest.login.userId,
                                             .userToken = honest.login.accessToken,
                                             .selectedCharacterId = honest.character->Id()});
    ASSERT_EQ(honestVisit.ready, AckResponseCode::Success);
    const int32_t honestGold = honest.character->Gold();

    // The central server: another player's character, tokens that are not the sender's, a login replayed, names far
    // too long, and requests of the cluster on a game client's connection.
    CentralNetworkManager& hostile = *mallory.central;
    EXPECT_NE(AskCentral(hostile, MMORequests::SelectCharacter, {.characterId = victim.characterId}), UITextKeys::NONE);
    EXPECT_NE(AskCentral(hostile, MMORequests::DeleteCharacter, {.characterId = victim.characterId}), UITextKeys::NONE);
    for (const std::string& token : {std::string("not-a-token"), mallory.login.accessToken, std::string()}) {
        EXPECT_NE(
            AskCentral(hostile, MMORequests::ValidateAccessToken, {.userId = victim.userId, .accessToken = token}),
            UITextKeys::NONE);
    }
    EXPECT_NE(AskCentral(hostile, MMORequests::UserLogin, {.username = "mallory", .password = "secret"}),
              UITextKeys::NONE);
    EXPECT_NE(AskCentral(hostile, MMORequests::UserLogin, {.username = "honest", .password = "wrong"}),
              UITextKeys::NONE);
    EXPECT_NE(AskCentral(hostile, MMORequests::UserRegister, {.username = "honest", .password = "secret"}),
              UITextKeys::NONE);
    EXPECT_NE(AskCentral(hostile, MMORequests::UserRegister,
                         {.username = std::string(60000, 'm'), .password = std::string(60000, 'p')}),
              UITextKeys::NONE);
    EXPECT_NE(AskCentral(hostile, MMORequests::CreateCharacter, {.characterName = std::string(60000, 'x')}),
              UITextKeys::NONE);
    {
        std::optional<AckResponseCode> registered;
        hostile.Client().RegisterResponse(ClusterRequests::AppServerRegister);
        hostile.Client().SendRequest(
            ClusterRequests::AppServerRegister,
            {.peerInfo = {.peerType = CentralServerPeerType::MapServer, .extra = CentralFixture::MapIdOf("vale")}},
            [&](const Engine::ResponseContext&, AckResponseCode code, const ResponseAppServerRegisterMessage&) {
                registered = code;
            },
            {.timeoutMilliseconds = 5000});
        ASSERT_TRUE(Within(20, [&] { return registered.has_value(); }));
        EXPECT_NE(registered, AckResponseCode::Success);
    }
    // Twenty lists in one frame: one is answered, the others wait their turn and are refused.
    std::vector<UITextKeys> lists;
    for (int i = 0; i < 20; ++i) {
        hostile.RequestCharacters(
            [&](const Engine::ResponseContext&, AckResponseCode, const ResponseCharactersMessage& response) {
                lists.push_back(response.message);
            });
    }
    ASSERT_TRUE(Within(20, [&] { return lists.size() == 20; }));
    EXPECT_EQ(std::ranges::count(lists, UITextKeys::NONE), 1);
    // Bodies that claim more than they hold, or hold nothing.
    for (const uint16_t type : {MMORequestTypes::RequestUserLogin, MMORequestTypes::RequestCreateCharacter,
                                MMORequestTypes::RequestSelectCharacter}) {
        hostile.Client().Send({}, Engine::LayerMessage::REQUEST, type, uint32_t{90000u + type}, uint32_t{0x7FFFFFFF});
    }
    EXPECT_EQ(CentralFixture::Characters(hostile).characters.size(), 1u);
    EXPECT_EQ(CentralFixture::Characters(*honest.central).characters.size(), 1u);

    // The map server: a made-up token, someone else's user with the sender's own token, and someone else's character.
    for (const MapEnterGameData& forged :
         {MapEnterGameData{
              .userId = victim.userId, .userToken = "not-a-token", .selectedCharacterId = victim.characterId},
          MapEnterGameData{.userId = victim.userId,
                           .userToken = mallory.login.accessToken,
                           .selectedCharacterId = victim.characterId},
          MapEnterGameData{.userId = mallory.login.userId,
                           .userToken = mallory.login.accessToken,
                           .selectedCharacterId = victim.characterId}}) {
        MapVisit forger;
        forger.Enter(selected.networkPort, forged);
        EXPECT_NE(forger.ready, AckResponseCode::Success) << forged.userId << " " << forged.selectedCharacterId;
    }
    EXPECT_EQ(CentralFixture::Select(hostile, mallory.character->Id()).message, UITextKeys::NONE);
    MapVisit intruder;
    const MapEnterGameData own{.userId = mallory.login.userId,
                               .userToken = mallory.login.accessToken,
                               .selectedCharacterId = mallory.character->Id()};
    intruder.Enter(selected.networkPort, own);
    ASSERT_EQ(intruder.ready, AckResponseCode::Success);
    // The same login again, while the first plays.
    MapVisit twin;
    twin.Enter(selected.networkPort, own);
    EXPECT_NE(twin.ready, AckResponseCode::Success);

    // Its own requests are heard: it leads a party of its own while it reaches for the honest player's.
    std::optional<AckResponseCode> ownParty;
    intruder.client.SendRequest(GameNetworkingConsts::CreateParty, {.shareExp = true, .shareItem = true},
                                [&](const Engine::ResponseContext&, AckResponseCode code,
                                    const ResponseCreatePartyMessage&) { ownParty = code; });
    ASSERT_TRUE(Within(20, [&] {
        intruder.Pump();
        return ownParty.has_value();
    }));
    EXPECT_EQ(ownParty, AckResponseCode::Success);

    // Every map request, aimed at the honest player with counts at both ends, three times in one frame.
    struct Answer {
        std::string name;
        std::optional<AckResponseCode> code;
    };
    std::deque<Answer> answers;
    const auto send = [&](const std::string& name, auto type, const auto& request) {
        Answer& answer = answers.emplace_back(Answer{.name = name});
        using Response = typename decltype(type)::Response;
        intruder.client.SendRequest(
            type, request,
            [&answer](const Engine::ResponseContext&, AckResponseCode code, const Response&) { answer.code = code; },
            {.timeoutMilliseconds = 20000});
    };
    for (const bool atTheTop : {true, false}) {
        for (int time = 0; time < 3; ++time) {
#define ORVANE_TEST_HOSTILE_REQUEST(id, name, Response, ...)                                                           \
    send(#name, GameNetworkingConsts::name, Hostile<RequestRecordOf<__VA_ARGS__>>(victim, atTheTop));
            ORVANE_ALL_REQUESTS(ORVANE_TEST_HOSTILE_REQUEST)
#undef ORVANE_TEST_HOSTILE_REQUEST
        }
        intruder.Pump();
        honestVisit.Say(victim.characterName, atTheTop ? "still here" : "and still here");
    }
    ASSERT_TRUE(Within(60, [&] {
        intruder.Pump();
        honestVisit.Pump();
        return std::ranges::all_of(answers, [](const Answer& answer) { return answer.code.has_value(); });
    }));
    const auto refused =
        std::ranges::count_if(answers, [](const Answer& answer) { return answer.code != AckResponseCode::Success; });
    fmt::print("{} hostile map requests, {} refused\n", answers.size(), refused);
    for (const Answer& answer : answers) {
        if (MUST_BE_REFUSED.contains(answer.name)) {
            EXPECT_NE(answer.code, AckResponseCode::Success) << answer.name;
        }
    }

    // The honest player was not touched: it is still in, heard its own lines, and has its answers.
    EXPECT_TRUE(Within(20, [&] {
        honestVisit.Pump();
        return honestVisit.Heard("still here") && honestVisit.Heard("and still here");
    }));
    EXPECT_TRUE(honestVisit.client.IsConnected());
    std::optional<UITextKeys> created;
    honestVisit.client.SendRequest(GameNetworkingConsts::CreateParty, {.shareExp = true, .shareItem = true},
                                   [&](const Engine::ResponseContext&, AckResponseCode,
                                       const ResponseCreatePartyMessage& response) { created = response.message; });
    ASSERT_TRUE(Within(20, [&] {
        honestVisit.Pump();
        return created.has_value();
    }));
    EXPECT_EQ(created, UITextKeys::NONE);
    EXPECT_EQ(CentralFixture::Validate(*honest.central, honest.login.userId, honest.login.accessToken).message,
              UITextKeys::NONE);
    EXPECT_TRUE(AllRunning());

    // Its logout ends its own session and nobody else's.
    std::optional<AckResponseCode> loggedOut;
    hostile.RequestUserLogout(
        [&](const Engine::ResponseContext&, AckResponseCode code, const Engine::EmptyMessage&) { loggedOut = code; });
    ASSERT_TRUE(Within(20, [&] { return loggedOut.has_value(); }));
    EXPECT_EQ(CentralFixture::Characters(hostile).message, UITextKeys::UI_ERROR_NOT_LOGGED_IN);
    EXPECT_EQ(CentralFixture::Validate(*honest.central, honest.login.userId, honest.login.accessToken).message,
              UITextKeys::NONE);

    // Once both have left and been saved, the honest character has what it had.
    // A character that leaves lingers a few seconds before its last save.
    const std::string saved = fmt::format("Character \"{}\" ({}) was saved as it left",
                                          honest.character->CharacterName(), honest.character->Id());
    const auto savedCount = [&] {
        size_t count = 0;
        for (const auto& server : servers)
            count += server->Printed(saved);
        return count;
    };
    const size_t savedBefore = savedCount();
    intruder.client.Stop();
    honestVisit.client.Stop();
    EXPECT_TRUE(Within(30, [&] { return savedCount() > savedBefore; })) << "no line: " << saved;
    const ResponseCharactersMessage after = CentralFixture::Characters(*honest.central);
    ASSERT_EQ(after.characters.size(), 1u);
    EXPECT_EQ(after.characters[0]->Gold(), honestGold);
    EXPECT_TRUE(AllRunning());
}

} // namespace
} // namespace Orvane::MMO::Testing
