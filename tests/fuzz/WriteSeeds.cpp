// Writes the seed corpora of the fuzz targets from the real game: the requests that a client can make, what a host
// sends to a guest who joins and plays a little, real save files and content files. Run it as
// `fuzz-seeds tests/fuzz/corpus` after a change to the protocol, the save files or the content.

#include "FuzzInput.h"
#include "engine/base/Files.h"
#include "engine/net/messaging/Messages.h"
#include "host/saves/CharacterFiles.h"
#include "host/saves/SaveRecords.h"
#include "network/handlers/IClientChatHandlers.h"
#include "records/rules/CharacterDataExtensions.h"
#include "support/GameTest.h"

#include <fstream>

namespace Orvane {
namespace {

using namespace Testing;
namespace LayerMessage = Engine::LayerMessage;
using Engine::WireWriter;
namespace Id = GameNetworkingConsts;

class Seeds : public GameTest {
public:
    void TestBody() override {}
};

std::filesystem::path corpus;

void WriteSeed(const std::string& target, const std::string& name, std::span<const uint8_t> bytes) {
    std::filesystem::create_directories(corpus / target);
    std::ofstream(corpus / target / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteSeed(const std::string& target, const std::string& name, std::string_view bytes) {
    WriteSeed(target, name, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

std::vector<uint8_t> Message(Engine::MessageId id, const auto&... parts) {
    WireWriter writer;
    Engine::WriteMessage(writer, id, parts...);
    return {writer.Data().begin(), writer.Data().end()};
}

Engine::Route RouteOf(Engine::MessageId id) {
    if (id >= Id::UpdatePartyMember && id <= Id::UpdateGuild)
        return Id::SOCIAL_ROUTE;
    if (id == Id::EntityState || id == Id::HitRegistration)
        return {.channel = 3};
    return {};
}

/// One request of each kind, each with its record as a client would fill it in by default.
void WriteHostSeeds() {
    uint32_t requestId = 0;
#define ORVANE_SEED_REQUEST(id, name, Response, ...)                                                                   \
    {                                                                                                                  \
        std::vector<uint8_t> input;                                                                                    \
        AppendMessage(input, {},                                                                                       \
                      Message(LayerMessage::REQUEST, uint16_t{id}, ++requestId, RequestRecordOf<__VA_ARGS__>{}));      \
        WriteSeed("host", "request-" #name, input);                                                                    \
    }
    ORVANE_ALL_REQUESTS(ORVANE_SEED_REQUEST)
#undef ORVANE_SEED_REQUEST

    std::vector<uint8_t> chat;
    AppendMessage(chat, {}, Message(Id::Chat, ChatMessage{.message = "hello", .senderName = "Bob"}));
    AppendMessage(
        chat, {},
        Message(Id::Chat, ChatMessage{.channel = ChatChannel::Whisper, .message = "psst", .receiverName = "Alice"}));
    WriteSeed("host", "chat", chat);
    // The calls and owner fields of the guest's own character, each with a few bytes of arguments.
    std::vector<uint8_t> calls;
    for (uint16_t element = 0; element < 48; ++element) {
        AppendMessage(calls, {}, Message(LayerMessage::ELEMENT, Engine::NetObjectId{0}, element, int32_t{1}),
                      element % 8 == 7);
    }
    WriteSeed("host", "own-elements", calls);
    std::vector<uint8_t> state;
    AppendMessage(state, {.channel = 3}, Message(Id::EntityState, Engine::NetObjectId{0}, uint16_t{0}, uint8_t{0}));
    AppendMessage(state, {.channel = 3}, Message(Id::HitRegistration, int32_t{1}, uint32_t{1}));
    WriteSeed("host", "state", state);
}

/// What a host sends to a guest who joins, chats and is invited to a party and a guild, in the order and the frames
/// in which it came.
void WriteClientSeeds(Seeds& game) {
    game.StartGame(R"({"startGold": 1000})");
    struct Received {
        int frame = 0;
        std::vector<uint8_t> message;
    };
    std::vector<Received> received;
    int frame = 0;
    Guest& guest = *World::Create("Guest")->AddComponent<Guest>();
    for (Engine::MessageId id = Id::GameMessage; id <= LayerMessage::ELEMENT; ++id) {
        guest.client.RegisterMessage(id, [&, id](Engine::MessageContext& message) {
            WireWriter writer;
            writer.Packed(id);
            writer.Bytes(message.reader.Rest());
            received.push_back({frame, {writer.Data().begin(), writer.Data().end()}});
        });
    }
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame)
            GameTest::Step();
    };
    const Task<> joining = guest.Join(game.manager, JoinData{.character = GameTest::NewCharacter("Bob")});
    while (joining.IsRunning())
        step(1);
    step(10);
    GameInstance::ClientChatHandlers->SendChatMessage({.message = "welcome", .senderName = "Alice"});
    step(3);
    game.player->SetGold(500);
    game.Ask(Id::CreateParty);
    game.Ask(Id::SendPartyInvitation, {.inviteeId = "Bob"});
    GameTest::Ask(guest, Id::AcceptPartyInvitation, {.partyId = 1});
    game.Ask(Id::CreateGuild, {.guildName = "Lanterns"});
    game.Ask(Id::SendGuildInvitation, {.inviteeId = "Bob"});
    step(30);

    std::vector<uint8_t> input;
    for (size_t index = 0; index < received.size(); ++index) {
        const bool isLastOfFrame = index + 1 == received.size() || received[index + 1].frame != received[index].frame;
        const Engine::MessageId id = Engine::WireReader(received[index].message).Read<Engine::MessageId>();
        AppendMessage(input, RouteOf(id), received[index].message, isLastOfFrame);
    }
    WriteSeed("client", "join-and-play", input);
    // The first frames alone, to keep a short one.
    std::vector<uint8_t> joined;
    for (const Received& message : received) {
        if (message.frame <= received.front().frame + 2) {
            const Engine::MessageId id = Engine::WireReader(message.message).Read<Engine::MessageId>();
            AppendMessage(joined, RouteOf(id), message.message, true);
        }
    }
    WriteSeed("client", "join", joined);
    guest.client.Stop();
    game.manager->StopHost();
    step(10);
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

/// The files that the game saves for a character with a little of everything.
void WriteSaveSeeds() {
    const auto character = GameTest::NewCharacter("seed");
    GameTest::Give(*character, "items/pebble", 7);
    GameTest::Give(*character, "items/sword");
    character->SetGold(123);
    character->Buffs().Add(CharacterBuff::Create(BuffType::SkillBuff, 42, 2));
    SavePersistentCharacterData(*character);
    WriteSeed("saves", "character", FileBytes(Engine::Files::DataFolder() / "seed.sav"));

    WorldSaveData world;
    BuildingSaveData building;
    building.SetId("b1");
    building.SetCurrentHp(10);
    world.buildings.push_back(building);
    world.SavePersistentData("seed", "field");
    WriteSeed("saves", "world", FileBytes(Engine::Files::DataFolder() / "seed_world_field.sav"));

    StorageSaveData storage;
    storage.storageItems.push_back({{}, StorageType::Player, "seed", CharacterItem::Create(1, 1, 3)});
    storage.SavePersistentData("seed");
    WriteSeed("saves", "storage", FileBytes(Engine::Files::DataFolder() / "seed_storage.sav"));

    SummonBuffsSaveData summonBuffs;
    summonBuffs.summonBuffs.push_back(CharacterBuff::Create(BuffType::SkillBuff, 42));
    summonBuffs.SavePersistentData("seed");
    WriteSeed("saves", "summon-buffs", FileBytes(Engine::Files::DataFolder() / "seed_summon_buffs.sav"));
}

/// Small shipped content files, as the bundle target's list of files (first byte 1).
void WriteBundleSeeds(const std::filesystem::path& content) {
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
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content))
        if (entry.is_regular_file() && entry.file_size() < 16000)
            files.push_back(std::filesystem::relative(entry.path(), content));
    std::ranges::sort(files, {}, [&](const auto& file) { return std::filesystem::file_size(content / file); });
    std::map<std::string, int> perExtension;
    for (const std::filesystem::path& file : files) {
        if (perExtension[file.extension()]++ < 4) {
            std::string name = file.generic_string();
            std::ranges::replace(name, '/', '-');
            WriteSeed("bundles", name, listed({file.generic_string()}));
        }
    }
    WriteSeed("bundles", "manifest", std::string("\xFF") + R"({"bundles": [{"name": "maps", "hash": "00",
        "dependencies": ["art"]}, {"name": "art", "hash": "11", "dependencies": []}]})");
}

} // namespace
} // namespace Orvane

int main(int count, char** arguments) {
    using namespace Orvane;
    if (count < 3) {
        fmt::print(stderr, "Usage: fuzz-seeds <corpus folder> <content folder>...\n");
        return 2;
    }
    corpus = arguments[1];
    WriteHostSeeds();
    for (int index = 2; index < count; ++index)
        WriteBundleSeeds(arguments[index]);
    {
        Seeds game;
        game.LoadGame();
        WriteSaveSeeds();
        WriteClientSeeds(game);
    }
    return 0;
}
