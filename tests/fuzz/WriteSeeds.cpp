// Writes the seed corpora of the fuzz targets from the real game: the requests that a client can make, what a host
// sends to a guest who joins and plays a little, real save files and content files. Run it as
// `fuzz-seeds tests/fuzz/corpus` after a change to the protocol, the save files or the content.

#include "FuzzInput.h"
#include "engine/base/Files.h"
#include "engine/net/messaging/Messages.h"
#include "host/saves/CharacterFiles.h"
#include "host/saves/SaveRecords.h"
#include "mmo/client/CentralFixture.h"
#include "mmo/database/records/DatabaseRecords.h"
#include "mmo/database/records/DatabaseRequestTypes.h"
#include "network/handlers/IClientChatHandlers.h"
#include "network/messages/UpdateGuildMessage.h"
#include "network/messages/UpdatePartyMessage.h"
#include "network/messages/UpdateSocialMemberMessage.h"
#include "records/rules/CharacterDataExtensions.h"
#include "rest/client/RestJson.h"
#include "support/GameTest.h"
#include "world/buildings/BuildingSaveData.h"

#include <fstream>

namespace Orvane {
namespace {

using namespace Testing;
namespace LayerMessage = Engine::LayerMessage;
using Engine::WireWriter;
namespace Id = GameNetworkingConsts;

// GameTest is a test fixture whose TestBody is pure virtual. The empty body here lets main
// construct the fixture as a plain object and use its loaded game outside a test runner.
class Seeds : public GameTest {
public:
    // This must exist for the class to be constructible; nothing calls it here.
    void TestBody() override {}
};

// Root folder of what is written. main sets it before it calls a writer, because WriteSeed joins
// it with the target's name without looking at it.
std::filesystem::path corpus;

// Writes one seed as corpus/target/name and makes the folder when it is missing. An existing seed
// of that name is replaced, so a new run refreshes the corpus in place, while a seed whose name is
// no longer produced stays on disk.
void WriteSeed(const std::string& target, const std::string& name, std::span<const uint8_t> bytes) {
    std::filesystem::create_directories(corpus / target);
    // Binary mode keeps a 0x0A byte in a message from being translated on platforms that do so.
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(corpus / target / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The same for text. The size travels with the pointer, so zero bytes inside the text are kept.
// The cast to uint8_t is what selects the span overload; without it the call would come back to
// this one.
void WriteSeed(const std::string& target, const std::string& name, std::string_view bytes) {
    WriteSeed(target, name, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

// Serializes a message id and its parts, in the order given, into bytes that no longer depend on
// the local writer. The parts keep the types they are passed with, which is why callers spell out
// uint16_t{id} or int32_t{1} where the wire needs that width.
std::vector<uint8_t> Message(Engine::MessageId id, const auto&... parts) {
    WireWriter writer;
    Engine::WriteMessage(writer, id, parts...);
    return {writer.Data().begin(), writer.Data().end()};
}

// Picks the route on which a recorded message is replayed, from its id alone. The range check
// includes both ends and relies on the social update ids being numbered next to each other, with
// UpdatePartyMember lowest and UpdateGuild highest.
Engine::Route RouteOf(Engine::MessageId id) {
    if (id >= Id::UpdatePartyMember && id <= Id::UpdateGuild)
        return Id::SOCIAL_ROUTE;
    // The same channel that WriteHostSeeds uses for these two ids, so both directions agree.
    if (id == Id::EntityState || id == Id::HitRegistration)
        return {.channel = 3};
    // Any other message takes the default route.
    return {};
}

/// One request of each kind, each with its record as a client would fill it in by default.
void WriteHostSeeds() {
    // Incremented before use, so the first request carries 1 and no two requests of this function
    // share a number.
    uint32_t requestId = 0;
// Expanded once for each entry of the request list. The braces give each expansion its own input,
// and the variadic tail hands the remaining macro arguments to RequestRecordOf even when a type
// contains commas. The seed is named after the entry, so renaming a request leaves its former seed
// behind under the old name.
#define ORVANE_SEED_REQUEST(id, name, Response, ...)                                                                   \
    {                                                                                                                  \
        std::vector<uint8_t> input;                                                                                    \
        AppendMessage(input, {},                                                                                       \
                      Message(LayerMessage::REQUEST, uint16_t{id}, ++requestId, RequestRecordOf<__VA_ARGS__>{}));      \
        WriteSeed("host", "request-" #name, input);                                                                    \
    }
    // A request added to this list gets its seed without a change here.
    ORVANE_ALL_REQUESTS(ORVANE_SEED_REQUEST)
#undef ORVANE_SEED_REQUEST

    std::vector<uint8_t> chat;
    // Both chat messages go into one input: first one on the default channel, then a whisper that
    // names its receiver.
    AppendMessage(chat, {}, Message(Id::Chat, ChatMessage{.message = "hello", .senderName = "Bob"}));
    AppendMessage(
        chat, {},
        Message(Id::Chat, ChatMessage{.channel = ChatChannel::Whisper, .message = "psst", .receiverName = "Alice"}));
    WriteSeed("host", "chat", chat);
    // The calls and owner fields of the guest's own character, each with a few bytes of arguments.
    std::vector<uint8_t> calls;
    // Element indexes 0 to 47. The last argument ends the frame after 7, 15 and so on up to 47, so
    // the calls arrive as six frames of eight and the host sees several calls within one frame.
    for (uint16_t element = 0; element < 48; ++element) {
        AppendMessage(calls, {}, Message(LayerMessage::ELEMENT, Engine::NetObjectId{0}, element, int32_t{1}),
                      element % 8 == 7);
    }
    WriteSeed("host", "own-elements", calls);
    std::vector<uint8_t> state;
    // The channel is given by hand here because these messages do not go through RouteOf.
    AppendMessage(state, {.channel = 3}, Message(Id::EntityState, Engine::NetObjectId{0}, uint16_t{0}, uint8_t{0}));
    AppendMessage(state, {.channel = 3}, Message(Id::HitRegistration, int32_t{1}, uint32_t{1}));
    WriteSeed("host", "state", state);
}

/// What a host sends to a guest who joins, chats and is invited to a party and a guild, in the order and the frames
/// in which it came.
void WriteClientSeeds(Seeds& game) {
    // Needs the game that main has already loaded, and starts it so that there is a host for the
    // guest to join.
    game.StartGame(R"({"startGold": 1000})");
    // One message as it reached the guest, with its id in front, and the frame in which it came.
    // The frame numbers are what later groups the messages again.
    struct Received {
        int frame = 0;
        std::vector<uint8_t> message;
    };
    std::vector<Received> received;
    int frame = 0;
    Guest& guest = *World::Create("Guest")->AddComponent<Guest>();
    // Registers a recorder for each number from GameMessage to ELEMENT, both included. This
    // happens before the join so that the first messages are caught too. The id is captured by
    // value because the loop changes it; the list and the frame counter are captured by reference
    // and must outlive the client's activity.
    for (Engine::MessageId id = Id::GameMessage; id <= LayerMessage::ELEMENT; ++id) {
        guest.client.RegisterMessage(id, [&, id](Engine::MessageContext& message) {
            // The reader stands behind the id when a handler runs, so the id is written again
            // before the remaining bytes. That makes the recording a whole message whose id can be
            // read back below.
            WireWriter writer;
            writer.Packed(id);
            writer.Bytes(message.reader.Rest());
            received.push_back({frame, {writer.Data().begin(), writer.Data().end()}});
        });
    }
    // Runs frames of the game and counts them. The counter moves after Step, so everything
    // received during one step carries the same number.
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame)
            GameTest::Step();
    };
    // The join advances as frames pass, so the game has to be stepped for as long as the task
    // runs. The task is kept in a variable for that time.
    const Task<> joining = guest.Join(game.manager, JoinData{.character = GameTest::NewCharacter("Bob")});
    while (joining.IsRunning())
        step(1);
    // Lets the messages that follow a finished join arrive before the chat begins.
    step(10);
    GameInstance::ClientChatHandlers->SendChatMessage({.message = "welcome", .senderName = "Alice"});
    step(3);
    // The party and the guild are created before the invitations to them. Bob accepts the party's
    // invitation, naming party 1, the first one made in this run; the guild's invitation stays
    // unanswered.
    game.player->SetGold(500);
    game.Ask(Id::CreateParty);
    game.Ask(Id::SendPartyInvitation, {.inviteeId = "Bob"});
    GameTest::Ask(guest, Id::AcceptPartyInvitation, {.partyId = 1});
    game.Ask(Id::CreateGuild, {.guildName = "Lanterns"});
    game.Ask(Id::SendGuildInvitation, {.inviteeId = "Bob"});
    // Frames for the answers and updates to reach the guest before the recording is turned into a
    // seed.
    step(30);

    std::vector<uint8_t> input;
    for (size_t index = 0; index < received.size(); ++index) {
        // True for the last message of each recorded frame, where the replay steps on. Messages
        // from frames 4, 4 and 5 give false, true, true. The test for the end comes first because
        // it guards the look at the next element.
        const bool isLastOfFrame = index + 1 == received.size() || received[index + 1].frame != received[index].frame;
        // The recording holds no route, so the id is read back from the front of the message to
        // find one.
        const Engine::MessageId id = Engine::WireReader(received[index].message).Read<Engine::MessageId>();
        AppendMessage(input, RouteOf(id), received[index].message, isLastOfFrame);
    }
    WriteSeed("client", "join-and-play", input);
    // The first frames alone, to keep a short one.
    std::vector<uint8_t> joined;
    for (const Received& message : received) {
        // Keeps the frame of the first message and the two after it: when the first came in frame
        // 12, those of 12, 13 and 14. Unlike in the long seed, the replay steps after each
        // message. front() is valid because the loop body runs only when something was received.
        if (message.frame <= received.front().frame + 2) {
            const Engine::MessageId id = Engine::WireReader(message.message).Read<Engine::MessageId>();
            AppendMessage(joined, RouteOf(id), message.message, true);
        }
    }
    WriteSeed("client", "join", joined);
    // The recorders refer to local variables of this function, so the client is stopped before it
    // returns. The host follows, and the last frames let both shut down.
    guest.client.Stop();
    game.manager->StopHost();
    step(10);
}

// Reads a whole file without translating its bytes. A file that cannot be opened gives an empty
// string, since the iterator is then at its end from the start.
std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

/// The files that the game saves for a character with a little of everything.
void WriteSaveSeeds() {
    // The name given here is also the name of the save file that is read back below.
    const auto character = GameTest::NewCharacter("seed");
    GameTest::Give(*character, "items/pebble", 7);
    GameTest::Give(*character, "items/sword");
    character->SetGold(123);
    character->Buffs().Add(CharacterBuff::Create(BuffType::SkillBuff, 42, 2));
    // Saving through the game's own code and then copying the file makes the seed exactly what the
    // game writes, so a changed save format reaches the corpus with the next run.
    SavePersistentCharacterData(*character);
    WriteSeed("saves", "character", FileBytes(Engine::Files::DataFolder() / "seed.sav"));

    // A world with a single building, saved under the two names that return in the file name
    // seed_world_field.sav. If either argument changes, the path read below must change with it.
    WorldSaveData world;
    BuildingSaveData building;
    building.SetId("b1");
    building.SetCurrentHp(10);
    world.buildings.push_back(building);
    world.SavePersistentData("seed", "field");
    WriteSeed("saves", "world", FileBytes(Engine::Files::DataFolder() / "seed_world_field.sav"));

    StorageSaveData storage;
    // The owner is the same name that the storage is saved under.
    storage.storageItems.push_back({{}, StorageType::Player, "seed", CharacterItem::Create(1, 1, 3)});
    storage.SavePersistentData("seed");
    WriteSeed("saves", "storage", FileBytes(Engine::Files::DataFolder() / "seed_storage.sav"));

    // Saved and read back in the same way, with one buff in the list.
    SummonBuffsSaveData summonBuffs;
    summonBuffs.summonBuffs.push_back(CharacterBuff::Create(BuffType::SkillBuff, 42));
    summonBuffs.SavePersistentData("seed");
    WriteSeed("saves", "summon-buffs", FileBytes(Engine::Files::DataFolder() / "seed_summon_buffs.sav"));
}

/// Small shipped content files, as the bundle target's list of files (first byte 1).
void WriteBundleSeeds(const std::filesystem::path& content) {
    // Builds the list as a leading byte 1, then for each file one byte for the length of its name,
    // the name, two bytes for the size of its content, low byte first, and the content. A content
    // of 300 bytes is 0x012C and is written as 2C 01. Names must therefore stay below 256 bytes
    // and contents below 65536.
    const auto listed = [&](std::initializer_list<std::string> files) {
        std::string input(1, '\x01');
        for (const std::string& file : files) {
            const std::string bytes = FileBytes(content / file);
            input += static_cast<char>(file.size());
            input += file;
            input += static_cast<char>(bytes.size() & 0xFF);
            input += static_cast<char>(bytes.size() >> 8 & 0xFF);
            input += bytes;
        }
        return input;
    };
    // A few of each kind, the smallest first.
    std::vector<std::filesystem::path> files;
    // The size limit keeps seeds small and well within the two size bytes that listed writes.
    // Paths are stored relative to the content folder because they become the names inside the
    // seed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content))
        if (entry.is_regular_file() && entry.file_size() < 16000)
            files.push_back(std::filesystem::relative(entry.path(), content));
    // The stored paths are relative, so each is joined with the content folder again to ask its
    // size.
    std::ranges::sort(files, {}, [&](const auto& file) { return std::filesystem::file_size(content / file); });
    std::map<std::string, int> perExtension;
    for (const std::filesystem::path& file : files) {
        // A new extension starts counting at 0 and the old count is compared, so the files that
        // see 0, 1, 2 and 3 pass and the fifth does not. Because of the sorting, these are the
        // four smallest of their kind.
        if (perExtension[file.extension()]++ < 4) {
            // WriteSeed creates the target's folder but none below it, so maps/cave.json is saved
            // as maps-cave.json. Inside the seed the file keeps its name with slashes.
            std::string name = file.generic_string();
            std::ranges::replace(name, '/', '-');
            WriteSeed("bundles", name, listed({file.generic_string()}));
        }
    }
    // The first byte differs from 1, so this input is not a list of files. In the manifest, maps
    // depends on art, which is listed after it.
    WriteSeed("bundles", "manifest", std::string("\xFF") + R"({"bundles": [{"name": "maps", "hash": "00",
        "dependencies": ["art"]}, {"name": "art", "hash": "11", "dependencies": []}]})");
}

/// What a game client asks of the central server: alice's session, a new player's, and every request alone.
void WriteCentralSeeds() {
    // Made constructible by an empty TestBody, as Seeds is. No other fixture is alive when main
    // gets here, so the asset lookups below run under this one, which lasts until the function
    // returns.
    class Central : public MMO::Testing::CentralFixture {
    public:
        void TestBody() override {}
    } central;
    namespace Requests = MMO::MMORequests;
    uint32_t requestId = 0;
    // Appends one request to an input. The request number is shared by all seeds of this function,
    // so it keeps rising from one seed to the next. Passing false for stepsAfter leaves the frame
    // open for the next message.
    const auto ask = [&](std::vector<uint8_t>& input, auto type, const auto& record, bool stepsAfter = true) {
        AppendMessage(input, {}, Message(LayerMessage::REQUEST, type.id, ++requestId, record), stepsAfter);
    };
    const MMO::RequestUserLoginMessage alice{.username = "alice", .password = "secret"};
    const auto* entity = Assets::Load<BasePlayerCharacterEntity>("entities/players/warrior");
    // Entity, character data and faction are looked up in the content rather than written as
    // numbers, so the request stays valid when their ids change. The warrior must list at least
    // one character database, since front() needs an element.
    const MMO::RequestCreateCharacterMessage hero{.characterName = "Second",
                                                  .entityId = entity->EntityId(),
                                                  .dataId = entity->characterDatabases.front()->DataId(),
                                                  .factionId = Assets::Load<Faction>("factions/dawn")->DataId()};

    std::vector<uint8_t> session;
    // The login comes first because the requests after it act for the account. Selecting and
    // deleting name a character id that belongs to nobody, and the logout closes the session.
    ask(session, Requests::UserLogin, alice);
    ask(session, Requests::Characters, Engine::EmptyMessage{});
    ask(session, Requests::CreateCharacter, hero);
    ask(session, Requests::SelectCharacter, MMO::RequestSelectCharacterMessage{.characterId = "unknown"});
    ask(session, Requests::DeleteCharacter, MMO::RequestDeleteCharacterMessage{.characterId = "unknown"});
    ask(session, Requests::UserLogout, Engine::EmptyMessage{});
    WriteSeed("central", "alice-session", session);

    std::vector<uint8_t> newcomer;
    // The account has to be registered before the login, with the same name and password, for the
    // later requests to have a session.
    ask(newcomer, Requests::UserRegister, MMO::RequestUserRegisterMessage{.username = "newcomer", .password = "pass"});
    ask(newcomer, Requests::UserLogin, MMO::RequestUserLoginMessage{.username = "newcomer", .password = "pass"});
    ask(newcomer, Requests::CreateCharacter, hero);
    ask(newcomer, Requests::Characters, Engine::EmptyMessage{});
    WriteSeed("central", "newcomer", newcomer);

    // Several in one frame, and a token that is not alice's.
    std::vector<uint8_t> crowded;
    for (int i = 0; i < 3; ++i) {
        // With false, the three logins do not end the frame. The token request after them does, so
        // all four arrive together.
        ask(crowded, Requests::UserLogin, alice, false);
    }
    ask(crowded, Requests::ValidateAccessToken,
        MMO::RequestValidateAccessTokenMessage{.userId = "user-alice",
                                               .accessToken = "0123456789abcdef0123456789abcdef"});
    WriteSeed("central", "crowded", crowded);

    // Each of these inputs holds a single request with no login before it.
    const auto alone = [&](const std::string& name, auto type, const auto& record) {
        std::vector<uint8_t> input;
        ask(input, type, record);
        WriteSeed("central", "request-" + name, input);
    };
    alone("ValidateAccessToken", Requests::ValidateAccessToken,
          MMO::RequestValidateAccessTokenMessage{.userId = "user-alice", .accessToken = "token"});
    alone("Characters", Requests::Characters, Engine::EmptyMessage{});
    alone("Logout", Requests::UserLogout, Engine::EmptyMessage{});
    // The cluster's own requests, which a game client may not make.
    alone("AppServerAddress", MMO::ClusterRequests::AppServerAddress, MMO::RequestAppServerAddressMessage{});
    alone("UserCount", MMO::ClusterRequests::UserCount, Engine::EmptyMessage{});
}

/// What a registered application server tells the cluster. The first byte says what it registered as.
void WriteClusterSeeds() {
    using MMO::CentralServerPeerType, MMO::UpdateUserCharacterMessage;
    namespace Types = MMO::MMOMessageTypes;
    // Ordered delivery matters here, because the messages add a character, speak about it and
    // remove it at the end.
    constexpr Engine::Route route{0, Engine::DeliveryMethod::ReliableOrdered};
    uint32_t requestId = 0;
    const SocialCharacterData character{.id = "hero", .userId = "user-alice", .characterName = "Hero"};
    // Builds the traffic of one server. It is called anew for each peer type, so the request
    // numbers go on: 1 to 3 in the first seed, 4 to 6 in the second, 7 to 9 in the third.
    const auto mapMessages = [&] {
        std::vector<uint8_t> input;
        // The character is added before it is reported online.
        for (const auto type :
             {UpdateUserCharacterMessage::UpdateType::Add, UpdateUserCharacterMessage::UpdateType::Online}) {
            AppendMessage(
                input, route,
                Message(Types::UpdateMapUser, UpdateUserCharacterMessage{.type = type, .character = character}));
        }
        AppendMessage(input, route, Message(Types::Chat, ChatMessage{.message = "hello", .senderName = "Hero"}));
        // The social updates are sent with their default records.
        AppendMessage(input, route, Message(Types::UpdatePartyMember, UpdateSocialMemberMessage{}));
        AppendMessage(input, route, Message(Types::UpdateParty, UpdatePartyMessage{}));
        AppendMessage(input, route, Message(Types::UpdateGuildMember, UpdateSocialMemberMessage{}));
        AppendMessage(input, route, Message(Types::UpdateGuild, UpdateGuildMessage{}));
        AppendMessage(input, route, Message(Types::KickUser, MMO::KickUserMessage{.userId = "honest-user"}));
        AppendMessage(input, route,
                      Message(Types::PlayerCharacterRemoved,
                              MMO::PlayerCharacterRemovedMessage{.userId = "user-alice", .characterId = "hero"}));
        AppendMessage(input, route,
                      Message(LayerMessage::REQUEST, MMO::ClusterRequests::AppServerAddress.id, ++requestId,
                              MMO::RequestAppServerAddressMessage{.extra = "vale"}));
        AppendMessage(
            input, route,
            Message(LayerMessage::REQUEST, MMO::ClusterRequests::UserCount.id, ++requestId, Engine::EmptyMessage{}));
        AppendMessage(input, route,
                      Message(LayerMessage::REQUEST, MMO::ClusterRequests::SpawnMap.id, ++requestId,
                              MMO::RequestSpawnMapMessage{.mapId = "vale", .instanceId = "instance"}));
        // Comes last, so that the messages above still find the character on the map.
        AppendMessage(input, route,
                      Message(Types::UpdateMapUser,
                              UpdateUserCharacterMessage{.type = UpdateUserCharacterMessage::UpdateType::Remove,
                                                         .character = character}));
        return input;
    };
    for (const auto [type, name] : {std::pair{CentralServerPeerType::MapSpawnServer, "map-spawn"},
                                    std::pair{CentralServerPeerType::MapServer, "map"},
                                    std::pair{CentralServerPeerType::InstanceMapServer, "instance"}}) {
        // The peer type is the first byte and the messages follow it directly, with no length
        // between them.
        std::vector<uint8_t> input{static_cast<uint8_t>(type)};
        const std::vector<uint8_t> messages = mapMessages();
        input.insert(input.end(), messages.begin(), messages.end());
        WriteSeed("cluster", name, input);
    }
}

/// A request of the service with what a record that must be sent needs.
template <class Request>
Request SampleRequest() {
    // Starts from the default record and fills the members that the request type turns out to
    // have. The checks run at compile time, so one template serves all requests, and a type
    // without a member skips that branch. A new request whose record holds another pointer that
    // must be set needs a branch of its own here.
    Request request{};
    if constexpr (requires { request.CharacterData; }) {
        request.CharacterData = GameTest::NewCharacter("Seed");
    }
    if constexpr (requires { request.OtherCharacterData; }) {
        request.OtherCharacterData = GameTest::NewCharacter("OtherSeed");
    }
    if constexpr (requires { request.BuildingData; }) {
        request.BuildingData = std::make_shared<BuildingSaveData>();
    }
    // The fixed name and password let requests built separately belong together: the account
    // created in WriteDatabaseSeeds is the one that is then validated.
    if constexpr (requires { request.Username; }) {
        request.Username = "seed";
    }
    if constexpr (requires { request.Password; }) {
        request.Password = "secret";
    }
    return request;
}

/// Every request of the database service alone, and an account's first steps.
void WriteDatabaseSeeds() {
    uint32_t requestId = 0;
// The record types are named without their namespace in the list, so the macro adds MMO:: itself.
#define ORVANE_SEED_DATABASE_REQUEST(id, name, operation, RequestRecord, ResponseRecord)                               \
    {                                                                                                                  \
        std::vector<uint8_t> input;                                                                                    \
        AppendMessage(input, {},                                                                                       \
                      Message(LayerMessage::REQUEST, uint16_t{id}, ++requestId, SampleRequest<MMO::RequestRecord>())); \
        WriteSeed("database", "request-" #name, input);                                                                \
    }
    ORVANE_ALL_DATABASE_REQUESTS(ORVANE_SEED_DATABASE_REQUEST)
#undef ORVANE_SEED_DATABASE_REQUEST
    std::vector<uint8_t> account;
    // The order tells a story: create the login, validate it, then look for a character name and
    // for the user name. The ids are written as numbers, so each must stay the id of the operation
    // whose record stands beside it.
    AppendMessage(account, {},
                  Message(LayerMessage::REQUEST, uint16_t{9}, ++requestId, SampleRequest<MMO::CreateUserLoginReq>()));
    AppendMessage(account, {},
                  Message(LayerMessage::REQUEST, uint16_t{1}, ++requestId, SampleRequest<MMO::ValidateUserLoginReq>()));
    AppendMessage(
        account, {},
        Message(LayerMessage::REQUEST, uint16_t{16}, ++requestId, MMO::FindCharacterNameReq{.CharacterName = "Seed"}));
    AppendMessage(account, {},
                  Message(LayerMessage::REQUEST, uint16_t{10}, ++requestId, MMO::FindUsernameReq{.Username = "seed"}));
    WriteSeed("database", "account", account);
}

/// An answer of the database API for each operation: its record as the API writes it, and one failed exchange.
void WriteRestSeeds() {
    // Counts the operations in the order of the list. It is declared outside the macro because the
    // config seed below needs the final count.
    uint8_t index = 0;
// Each input starts with two bytes, the operation's index and a zero, followed by the JSON of a
// default answer. An empty answer is written as a bare object without going through WriteJson.
#define ORVANE_SEED_REST_ANSWER(id, name, operation, RequestRecord, ResponseRecord)                                    \
    {                                                                                                                  \
        std::string input{static_cast<char>(index++), '\0'};                                                           \
        if constexpr (std::is_same_v<MMO::ResponseRecord, Engine::EmptyMessage>) {                                     \
            input += "{}";                                                                                             \
        } else {                                                                                                       \
            input += HttpRestClient::WriteJson(MMO::ResponseRecord{});                                                 \
        }                                                                                                              \
        WriteSeed("rest", "answer-" #name, input);                                                                     \
    }
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_SEED_REST_ANSWER)
#undef ORVANE_SEED_REST_ANSWER
    MMO::CharacterResp character{.CharacterData = GameTest::NewCharacter("Seed")};
    GameTest::Give(*character.CharacterData, "items/pebble", 3);
    // The braces select the constructor that takes a list of characters, so the head is the byte
    // 11 and a zero, two bytes like the answers above. With parentheses it would be eleven zeros.
    WriteSeed("rest", "answer-character", std::string{11, '\0'} + HttpRestClient::WriteJson(character));
    // Here too the braces make two bytes, 1 and 10, ahead of the JSON.
    WriteSeed("rest", "http-error", std::string{1, '\x0A'} + R"({"error": "not found"})");
    // After the list has been expanded, index is one past the last operation, so this input
    // selects none of the answers.
    WriteSeed("rest", "config",
              std::string{static_cast<char>(index), '\0'} +
                  R"({"dbApiUrl": "http://127.0.0.1:5757/api/", "dbSecretKey": "key"})");
}

/// A configuration file, a file of made secrets and a command line of each role.
void WriteConfigSeeds() {
    // Joins the parts with a zero byte after each, the last one included. The first part is the
    // configuration file, the second the secrets, and the rest are the words of the command line.
    // An empty part still leaves its zero byte, so the later parts keep their places.
    const auto seed = [](const std::string& name, std::initializer_list<std::string_view> parts) {
        std::string input;
        for (const std::string_view part : parts) {
            input += part;
            input += '\0';
        }
        WriteSeed("config", name, input);
    };
    seed("file", {R"({"centralPort": 6500, "mapId": "vale", "spawnMaps": ["vale", "caves"], "databaseOptionIndex": 1,
        "instancePositionX": 4.5, "startCentralServer": true, "clusterConnectKey": "key", "mySqlPort": 3306})",
                  R"({"databaseConnectKey": "made"})"});
    // Both files are empty, so every setting comes from the command line.
    seed("map-server", {"", "", "-startMapServer", "-mapId", "vale", "-mapPort", "8001", "-instancePositionY", "2.5"});
    // The maps are one word divided by a bar, and the port carries a plus sign, two forms that the
    // reading of arguments has to deal with.
    seed("map-spawn", {"{}", "", "-startMapSpawnServer", "-spawnMaps", "vale|caves", "-spawnStartPort", "+8000"});
    // The configuration starts with a comment line, which plain JSON does not allow, and the last
    // option stands without a value.
    seed("database", {"// comment\n{\"sqliteDbPath\": \"./data.sqlite3\"}", "", "-startDatabaseServer",
                      "-databaseManagerPort", "6100", "-databaseDisableCacheReading"});
}

} // namespace
} // namespace Orvane

int main(int count, char** arguments) {
    using namespace Orvane;
    // Both a corpus folder and at least one content folder are required.
    if (count < 3) {
        fmt::print(stderr, "Usage: fuzz-seeds <corpus folder> <content folder>...\n");
        return 2;
    }
    corpus = arguments[1];
    WriteHostSeeds();
    WriteClusterSeeds();
    WriteConfigSeeds();
    WriteCentralSeeds();
    // Each content folder is counted afresh, and a seed from a later folder replaces one of the
    // same name from an earlier folder.
    for (int index = 2; index < count; ++index)
        WriteBundleSeeds(arguments[index]);
    {
        // These writers need a loaded game, so the fixture is made and loaded first.
        // WriteClientSeeds comes last because it starts a host and stops it again. The block
        // destroys the fixture before main returns.
        Seeds game;
        game.LoadGame();
        WriteSaveSeeds();
        WriteDatabaseSeeds();
        WriteRestSeeds();
        WriteClientSeeds(game);
    }
    return 0;
}
