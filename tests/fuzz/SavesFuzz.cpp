// Bytes of a save file. Each input is written as a character's file and as its world, storage and summon-buff files,
// and the game loads them as it does at the start of play. A character that loads must keep coming back the same
// once it has been saved.

#include "engine/base/Files.h"
#include "engine/net/wire/WireWriter.h"
#include "host/saves/CharacterFiles.h"
#include "host/saves/SaveFiles.h"
#include "host/saves/SaveRecords.h"
#include "support/GameTest.h"

#include <cstdlib>
#include <fstream>

namespace Orvane {
namespace {

using namespace Testing;

class FuzzedSaves : public GameTest {
public:
    void TestBody() override {}
};

FuzzedSaves* game = nullptr;

void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<uint8_t> WholeCharacter(const PlayerCharacterData& character) {
    Engine::WireWriter writer;
    character.Serialize(writer);
    return {writer.Data().begin(), writer.Data().end()};
}

bool SaveAndLoad(const PlayerCharacterData& character, PlayerCharacterData& loaded) {
    return SavePersistentCharacterData(character) && LoadPersistentCharacterDataById(loaded, character.Id());
}

} // namespace
} // namespace Orvane

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game = new FuzzedSaves;
    game->LoadGame();
    Engine::Log::SetTerminalLevel(Engine::Log::Level::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& folder = Engine::Files::DataFolder();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove_all(entry.path());
    }
    SaveFiles::Reset();
    for (const char* name : {"fuzz.sav", "fuzz_world_field.sav", "fuzz_storage.sav", "fuzz_summon_buffs.sav"}) {
        WriteFile(folder / name, data, size);
    }

    WorldSaveData world;
    world.LoadPersistentData("fuzz", "field");
    StorageSaveData storage;
    storage.LoadPersistentData("fuzz");
    SummonBuffsSaveData summonBuffs;
    summonBuffs.LoadPersistentData("fuzz");

    // The first load may tidy a file up, as an id for an entry that has none; from then on nothing may change.
    PlayerCharacterData first;
    if (LoadPersistentCharacterData(first, folder / "fuzz.sav")) {
        first.SetId("again");
        PlayerCharacterData second;
        PlayerCharacterData third;
        if (!SaveAndLoad(first, second) || !SaveAndLoad(second, third)) {
            fmt::print(stderr, "A character that loaded could not be saved and loaded again\n");
            std::abort();
        }
        third.SetLastUpdate(second.LastUpdate());
        if (WholeCharacter(second) != WholeCharacter(third)) {
            fmt::print(stderr, "A character changed when it was saved and loaded again\n");
            std::abort();
        }
    }
    game->TakeErrors();
    game->TakeWarnings();
    return 0;
}
