/*
 * Supplies what tests of online play share: an in-memory database, a scripted application server
 * for the cluster, and a fixture that starts a central server on loopback with the game loaded. A
 * client's request travels over a real connection to that server, which asks MemoryDatabaseClient,
 * and the answer returns through a callback into an Answer that Await waits for. Everything runs
 * in one process and moves on only while frames are stepped. Tests read and change the database's
 * maps and switches directly to set up accounts, failures and lost answers.
 */
#pragma once

#include "core/GenericUtils.h"
#include "engine/base/Text.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Faction.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/Game.h"
#include "mmo/client/ClientTypes.h"
#include "mmo/servers/ServerTypes.h"
#include "mmo/servers/central/CentralNetworkManager.h"
#include "mmo/servers/cluster/ClusterClient.h"
#include "support/NetTest.h"

#include <map>

namespace Orvane::MMO::Testing {

using namespace Orvane::Testing;

/// Answers every operation with a failure; a fixture overrides the ones it serves.
class UnservedDatabaseClient : public IDatabaseClient, public Engine::Referable {
public:
// Defines one overriding coroutine for an operation. It refuses without waiting a frame, and the
// error text tells a call that a fixture did not expect from a failure that a test asked for.
#define ORVANE_TEST_UNSERVED_OPERATION(id, name, operation, RequestRecord, ResponseRecord)                             \
    ORVANE_DATABASE_OPERATION_SIGNATURE(operation, RequestRecord, ResponseRecord) override {                           \
        DatabaseApiResultOf<ResponseRecord> result;                                                                    \
        result.Outcome = DatabaseOutcome::Refused;                                                                     \
        result.Error = "not served here";                                                                              \
        co_return result;                                                                                              \
    }
    // The two lists apply the macro once to each database operation they name, so an operation
    // added to either of them gets its refusing answer here without an edit.
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_TEST_UNSERVED_OPERATION)
    ORVANE_MAP_DATABASE_REQUESTS(ORVANE_TEST_UNSERVED_OPERATION)
#undef ORVANE_TEST_UNSERVED_OPERATION
};

/// Accounts and characters in memory, each answer a frame after its request, as a service's would come later.
class MemoryDatabaseClient : public UnservedDatabaseClient {
public:
    // The defaults describe an ordinary account: not banned and with a verified address. Tests
    // name only the fields that matter to them.
    struct Account {
        std::string userId;
        std::string password;
        std::string email;
        std::string accessToken;
        int64_t unbanTime = 0;
        bool isVerified = true;
    };

    // Keyed by the name as it was registered. Look-ups by name go through FindByName, which
    // ignores case, so a direct find on this map can miss an account that the server would accept.
    std::map<std::string, Account> accounts;
    // Keyed by character id. Answers carry these same shared objects and not copies of them.
    std::map<std::string, PlayerCharacterDataPtr> characters;
    // Counts the password checks that reach the database, so a test can tell a request that was
    // held back earlier from one that was refused here.
    int passwordChecks = 0;
    // Stays at -1 until a first count is reported, which keeps "never told" apart from a reported
    // 0.
    int32_t userCount = -1;
    /// Fails every exchange from then on, as a service that has gone.
    bool isDown = false;
    /// Fails every new account and character, as a store that cannot write.
    bool isStoringDown = false;
    /// The answers of so many new accounts and characters are lost after they are stored, as from a service that
    /// stops after its commit. One sent again under its id is answered as it was stored.
    int lostAnswers = 0;
    /// The ids of the accounts and characters made, by the id of the write that made them.
    std::map<std::string, std::string> made;

    // Null when no name matches. The pointer stays good while other accounts are added, since a
    // map does not move its elements.
    Account* FindByName(const std::string& username) {
        for (auto& [name, account] : accounts) {
            if (Engine::Text::EqualsIgnoringCase(name, username)) {
                return &account;
            }
        }
        return nullptr;
    }
    Account* FindById(const std::string& userId) {
        for (auto& [name, account] : accounts) {
            if (account.userId == userId) {
                return &account;
            }
        }
        return nullptr;
    }

    // The response is taken by value, because the coroutine outlives the call that started it. Its
    // contents are fixed when the request arrives, but isDown is read after the frame, so a
    // service that goes down in between fails this answer too.
    template <class Response>
    Engine::Task<DatabaseApiResultOf<Response>> Later(Response response, bool failed = false) {
        co_await Engine::NextFrame();
        co_return DatabaseApiResultOf<Response>{.Outcome =
                                                    isDown || failed ? DatabaseOutcome::Refused : DatabaseOutcome::Done,
                                                .Response = response,
                                                .Error = isDown || failed ? "down" : ""};
    }
    // The same delay and the same failure rule as Later, for operations that answer with no more
    // than an outcome.
    Engine::Task<DatabaseApiResult> Done(bool failed = false) {
        co_await Engine::NextFrame();
        co_return DatabaseApiResult{.Outcome = isDown || failed ? DatabaseOutcome::Refused : DatabaseOutcome::Done};
    }
    /// The id that a write sent before under this id made; empty for a write not seen before.
    std::string MadeBy(const OperationId& op) const {
        // A write without an id never matches an earlier one, so two such writes are treated as
        // two separate ones.
        const auto found = op.IsNone() ? made.end() : made.find(op.Hex());
        return found == made.end() ? "" : found->second;
    }
    // Uses up one loss per call and stops at zero. With lostAnswers at 2 it gives true, true and
    // then false, and the count never goes below 0.
    bool LosesAnswer() { return lostAnswers > 0 && lostAnswers-- > 0; }
    template <class Response>
    Engine::Task<DatabaseApiResultOf<Response>> Lost() {
        // Returns a result left at its defaults, with neither Done nor an error text set. The
        // caller cannot learn from it whether the write was made, which is the point of a lost
        // answer.
        co_await Engine::NextFrame();
        co_return DatabaseApiResultOf<Response>{};
    }

    Engine::Task<DatabaseApiResultOf<ValidateUserLoginResp>>
    ValidateUserLoginAsync(ValidateUserLoginReq request) override {
        // Counted before the account is looked up, so attempts with an unknown name count as well.
        ++passwordChecks;
        const Account* account = FindByName(request.Username);
        // A wrong name or password is not a failed exchange: the outcome is Done and the empty
        // user id says that nobody was matched.
        return Later(
            ValidateUserLoginResp{.UserId = account && account->password == request.Password ? account->userId : ""});
    }
    Engine::Task<DatabaseApiResultOf<ValidateAccessTokenResp>>
    ValidateAccessTokenAsync(ValidateAccessTokenReq request) override {
        const Account* account = FindById(request.UserId);
        // An account without a token accepts none. Without the emptiness check, an empty token in
        // the request would equal the empty one stored and pass.
        return Later(ValidateAccessTokenResp{.IsPass = account && !account->accessToken.empty() &&
                                                       account->accessToken == request.AccessToken});
    }
    Engine::Task<DatabaseApiResult> UpdateAccessTokenAsync(UpdateAccessTokenReq request) override {
        // An unknown user changes nothing, and the answer is still Done.
        if (Account* account = FindById(request.UserId)) {
            account->accessToken = request.AccessToken;
        }
        return Done();
    }
    Engine::Task<DatabaseApiResult> CreateUserLoginAsync(CreateUserLoginReq request) override {
        // Asked before the name is checked. Take "bob" with lostAnswers at 1: the first write
        // stores him and its answer is lost, and the second, under the same id, finds "user-bob"
        // and is answered as done. Were the name checked first, that retry would be refused as
        // taken.
        if (MadeBy(request.OpId).empty()) {
            // The name is compared without regard to case, so "Bob" is refused while "bob" exists.
            // A refused write leaves no trace in made, so it can be sent again under the same id.
            if (isStoringDown || FindByName(request.Username)) {
                return Done(true);
            }
            accounts[request.Username] = {
                .userId = "user-" + request.Username, .password = request.Password, .email = request.Email};
            // Noted under the write's id together with the account, so a repeat is recognised even
            // when the first answer never arrived.
            made[request.OpId.Hex()] = "user-" + request.Username;
        }
        // Decided only after the account is stored: a lost answer means that the write was made
        // and not that it failed.
        return LosesAnswer() ? Lost<Engine::EmptyMessage>() : Done();
    }
    Engine::Task<DatabaseApiResultOf<FindUsernameResp>> FindUsernameAsync(FindUsernameReq request) override {
        return Later(FindUsernameResp{.FoundAmount = FindByName(request.Username) ? 1 : 0});
    }
    Engine::Task<DatabaseApiResultOf<FindEmailResp>> FindEmailAsync(FindEmailReq request) override {
        // Counts the accounts that have this address whatever its case, and 0 means it is free.
        int64_t found = 0;
        for (const auto& [name, account] : accounts) {
            found += Engine::Text::EqualsIgnoringCase(account.email, request.Email) ? 1 : 0;
        }
        return Later(FindEmailResp{.FoundAmount = found});
    }
    Engine::Task<DatabaseApiResultOf<GetUserUnbanTimeResp>>
    GetUserUnbanTimeAsync(GetUserUnbanTimeReq request) override {
        const Account* account = FindById(request.UserId);
        // An unknown user reads as one who was never banned.
        return Later(GetUserUnbanTimeResp{.UnbanTime = account ? account->unbanTime : 0});
    }
    Engine::Task<DatabaseApiResultOf<ValidateEmailVerificationResp>>
    ValidateEmailVerificationAsync(ValidateEmailVerificationReq request) override {
        const Account* account = FindById(request.UserId);
        return Later(ValidateEmailVerificationResp{.IsPass = account && account->isVerified});
    }
    Engine::Task<DatabaseApiResultOf<CharactersResp>> ReadCharactersAsync(ReadCharactersReq request) override {
        CharactersResp response;
        for (const auto& [id, character] : characters) {
            // Only the user's own characters are listed, in the order of their ids, since the map
            // is sorted by key.
            if (character->UserId() == request.UserId) {
                response.List.push_back(character);
            }
        }
        return Later(response);
    }
    Engine::Task<DatabaseApiResultOf<CharacterResp>> ReadCharacterAsync(ReadCharacterReq request) override {
        const auto found = characters.find(request.CharacterId);
        // A character of another user is treated like one that does not exist: the exchange
        // succeeds, but the character in it is empty.
        const bool owned = found != characters.end() && found->second->UserId() == request.UserId;
        return Later(CharacterResp{.CharacterData = owned ? found->second : std::make_shared<PlayerCharacterData>()});
    }
    Engine::Task<DatabaseApiResultOf<FindCharacterNameResp>>
    FindCharacterNameAsync(FindCharacterNameReq request) override {
        int64_t found = 0;
        for (const auto& [id, character] : characters) {
            found += Engine::Text::EqualsIgnoringCase(character->CharacterName(), request.CharacterName) ? 1 : 0;
        }
        return Later(FindCharacterNameResp{.FoundAmount = found});
    }
    Engine::Task<DatabaseApiResultOf<CharacterResp>> CreateCharacterAsync(CreateCharacterReq request) override {
        // The same rule as for accounts: a write seen before skips the storing and is answered
        // with what it made.
        std::string id = MadeBy(request.OpId);
        if (id.empty()) {
            // Refused before anything is changed, so nothing is left half stored. Unlike for
            // accounts, names are not compared here; FindCharacterNameAsync is what tells whether
            // one is taken.
            if (isStoringDown) {
                return Later(CharacterResp{}, true);
            }
            // The owner comes from the request and has to be set on the character, because both
            // ways of reading characters compare it with the user who asks.
            request.CharacterData->SetUserId(request.UserId);
            id = request.CharacterData->Id();
            // Stores the object that came with the request itself, under the id it already
            // carries. The database gives out no ids of its own for characters.
            characters[id] = request.CharacterData;
            made[request.OpId.Hex()] = id;
        }
        if (LosesAnswer()) {
            return Lost<CharacterResp>();
        }
        // Looked up by id and not taken from the request, so a repeated write gets the character
        // that was stored the first time.
        return Later(CharacterResp{.CharacterData = characters.at(id)});
    }
    Engine::Task<DatabaseApiResult> DeleteCharacterAsync(DeleteCharacterReq request) override {
        // Erasing an id that is not there does nothing, so a repeated delete is answered as done
        // too.
        characters.erase(request.CharacterId);
        return Done();
    }
    Engine::Task<DatabaseApiResult> UpdateUserCount(UpdateUserCountReq request) override {
        userCount = request.UserCount;
        return Done();
    }
};

/// Speaks for an application server on the cluster, and notes what the central server sends it.
class ScriptedAppServer : public Engine::Component, public IAppServer {
public:
    // The fields down to clusterPort are what the IAppServer getters below answer with. They have
    // to be filled before Join, as JoinCluster does.
    CentralServerPeerType type = CentralServerPeerType::MapServer;
    std::string extra;
    int32_t port = 0;
    int32_t clusterPort = 0;
    // Gets this component as the application server it speaks for, so the two share one lifetime.
    ClusterClient cluster{*this};
    // One code for each answer to a registration. An entry says that the central server has
    // answered, not that it accepted, so a test that expects a refusal reads the code.
    std::vector<UITextKeys> registrations;
    // Message ids with their raw bodies, in the order in which they came. ReceivedOf decodes them
    // on demand.
    std::vector<std::pair<Engine::MessageId, std::vector<uint8_t>>> received;

    std::string ClusterServerAddress() const override { return "127.0.0.1"; }
    int32_t ClusterServerPort() const override { return clusterPort; }
    std::string AppAddress() const override { return "127.0.0.1"; }
    int32_t AppPort() const override { return port; }
    std::string AppExtra() const override { return extra; }
    CentralServerPeerType PeerType() const override { return type; }

    // The key, the callback and the message handlers are all set before the client starts, so
    // nothing the central server sends early is missed.
    void Join(const std::string& connectKey) {
        cluster.connectKey = connectKey;
        cluster.onRegistered = [this](Engine::AckResponseCode, UITextKeys code) { registrations.push_back(code); };
        // Takes in the whole range of ids, both ends included. A message whose id lies outside it
        // is not noted, so the bounds have to follow if the range of message ids grows.
        for (Engine::MessageId id = MMOMessageTypes::AppServerAddress; id <= MMOMessageTypes::PlayerCharacterRemoved;
             ++id) {
            cluster.Client().RegisterMessage(id, [this](Engine::MessageContext& message) {
                // The unread rest of the message is copied into a vector of its own, so it can
                // still be decoded long after the handler has returned.
                received.emplace_back(message.messageId,
                                      std::vector<uint8_t>(message.reader.Rest().begin(), message.reader.Rest().end()));
            });
        }
        cluster.OnAppStart();
    }

    template <class Body>
    std::vector<Body> ReceivedOf(Engine::MessageId id) const {
        // Each body is read afresh from the stored bytes, so asking twice gives the same result.
        // Body has to be the type that was sent under this id, as the bytes carry no check of it
        // here.
        std::vector<Body> bodies;
        for (const auto& [messageId, bytes] : received) {
            if (messageId == id) {
                Engine::WireReader reader(bytes);
                bodies.push_back(reader.Read<Body>());
            }
        }
        return bodies;
    }

    // Receiving in Update and flushing in LateUpdate lets what is sent in reply during a frame go
    // out at the end of that same frame.
    void Update() override { cluster.OnClientReceive(); }
    void LateUpdate() override { cluster.Flush(); }
};

/// A central server on loopback with its data in memory, and the starter game's data loaded.
class CentralFixture : public EngineTest {
public:
    // Used both for the server in SetUp and for the peers in JoinCluster, so the two sides agree
    // on it.
    static constexpr const char* CLUSTER_KEY = "cluster-key-for-tests";

    // Held by value in the fixture, while the server is given only its address. It therefore has
    // to outlive the server's use of it.
    MemoryDatabaseClient database;
    CentralNetworkManager* central = nullptr;

    CentralFixture() {
        RegisterGameTypes();
        RegisterServerTypes();
        RegisterClientTypes();
        MountShippedContent();
    }
    // The body of the destructor runs before the members are destroyed, so the game is reset while
    // the database still exists.
    ~CentralFixture() override { ResetGame(); }

    void SetUp() override {
        Engine::Scenes::Load("init");
        // The "init" scene leads to "home" by itself once the game has loaded. The server is made
        // only after that, so this change of scene cannot take it away.
        ASSERT_TRUE(StepUntil([] { return Engine::Scenes::Current() == "home"; }, 60));
        central = Engine::World::Create("Central")->AddComponent<CentralNetworkManager>();
        central->bindAddress = "127.0.0.1";
        // Port 0 lets the system choose a free port, for clients and for the cluster alike, so
        // test runs side by side do not collide. The ports really in use are read back through
        // CentralPort and ClusterPort.
        central->networkPort = 0;
        central->clusterServerPort = 0;
        central->maxConnections = 100;
        central->clusterConnectKey = CLUSTER_KEY;
        // The database has to be in place before the server starts and can ask for anything.
        central->SetDatabaseClient(&database);
        ASSERT_TRUE(central->StartServer());
    }

    uint16_t CentralPort() const { return central->Server().Port(); }
    uint16_t ClusterPort() const { return central->Cluster().Server().Port(); }

    // The same class serves as server and as client, and StartClient makes this one a client. It
    // comes back connected but not logged in. A method that returns a value cannot use ASSERT, so
    // failures are noted with EXPECT and the pointer is returned all the same.
    CentralNetworkManager* Connect() {
        auto* client = Engine::World::Create("Player")->AddComponent<CentralNetworkManager>();
        EXPECT_TRUE(client->StartClient("127.0.0.1", CentralPort()));
        EXPECT_TRUE(Eventually([&] { return client->IsClientConnected(); }));
        return client;
    }

    // Returns once the central server has answered the registration, whatever the answer was. For
    // a map server, extra is the id of its map, as from MapIdOf. Peers share port 9100 unless the
    // caller gives another.
    ScriptedAppServer* JoinCluster(CentralServerPeerType type, const std::string& extra, int32_t port = 9100) {
        auto* peer = Engine::World::Create("Peer")->AddComponent<ScriptedAppServer>();
        peer->type = type;
        peer->extra = extra;
        peer->port = port;
        peer->clusterPort = ClusterPort();
        peer->Join(CLUSTER_KEY);
        EXPECT_TRUE(Eventually([&] { return !peer->registrations.empty(); }));
        return peer;
    }

    /// The answer of a request, once it has come.
    template <class Response>
    struct Answer {
        // Empty until the answer has come, which is what Await looks at. The response alone could
        // not show this, as a default one may look like a real answer.
        std::optional<Engine::AckResponseCode> code;
        Response response;

        // The callback writes into this very object, so the Answer must stay in place and alive
        // while its request is open.
        Engine::ResponseCallback<Response> Callback() {
            return [this](const Engine::ResponseContext&, Engine::AckResponseCode ack, const Response& value) {
                code = ack;
                response = value;
            };
        }
    };

    // If no answer comes in time, the check fails and the default response is returned. The ack
    // code is not passed on: a test that needs it keeps the Answer and reads code itself.
    template <class Response>
    static Response Await(Answer<Response>& answer) {
        EXPECT_TRUE(Eventually([&] { return answer.code.has_value(); }));
        return answer.response;
    }

    // Like the helpers after it, this steps the game until the answer is there, so a test can use
    // it as a plain call. The client has to be connected already.
    static ResponseUserLoginMessage LogIn(CentralNetworkManager& client, const std::string& name,
                                          const std::string& password) {
        Answer<ResponseUserLoginMessage> answer;
        client.RequestUserLogin(name, password, answer.Callback());
        return Await(answer);
    }
    static UITextKeys Register(CentralNetworkManager& client, const std::string& name, const std::string& password,
                               const std::string& email = "") {
        Answer<ResponseUserRegisterMessage> answer;
        client.RequestUserRegister(name, password, email, answer.Callback());
        return Await(answer).message;
    }
    static ResponseCharactersMessage Characters(CentralNetworkManager& client) {
        Answer<ResponseCharactersMessage> answer;
        client.RequestCharacters(answer.Callback());
        return Await(answer);
    }
    // Builds the least that a new character needs: a body, a class that this body offers, and a
    // faction. The id is not set here, so tests that need it read it from the database or the
    // character list.
    static UITextKeys Create(CentralNetworkManager& client, const std::string& name) {
        const auto* entity = Assets::Load<BasePlayerCharacterEntity>("entities/players/warrior");
        PlayerCharacterData character;
        character.SetCharacterName(name);
        character.SetEntityId(entity->EntityId());
        character.SetDataId(entity->characterDatabases.front()->DataId());
        character.SetFactionId(Assets::Load<Faction>("factions/dawn")->DataId());
        Answer<ResponseCreateCharacterMessage> answer;
        client.RequestCreateCharacter(character, answer.Callback());
        return Await(answer).message;
    }
    static ResponseSelectCharacterMessage Select(CentralNetworkManager& client, const std::string& characterId) {
        Answer<ResponseSelectCharacterMessage> answer;
        client.RequestSelectCharacter(characterId, answer.Callback());
        return Await(answer);
    }
    static ResponseValidateAccessTokenMessage Validate(CentralNetworkManager& client, const std::string& userId,
                                                       const std::string& token) {
        Answer<ResponseValidateAccessTokenMessage> answer;
        client.RequestValidateAccessToken(userId, token, answer.Callback());
        return Await(answer);
    }

    // Turns the short name of a shipped map into the id that the servers use: "vale" loads the
    // asset "maps/vale" and gives its id.
    static std::string MapIdOf(std::string_view map) {
        return Assets::Load<BaseMapInfo>(fmt::format("maps/{}", map))->Id();
    }
};

} // namespace Orvane::MMO::Testing
