/*
 * Saves, loads and deletes player characters, each in a file whose path SaveFiles derives from the
 * character's id. Saving clones the character into a plain PlayerCharacterData and writes that
 * through the surrogates, and loading goes the opposite way. Loading all characters walks the data
 * folder and picks out the character files by name.
 */
#include "host/saves/CharacterFiles.h"

#include "engine/base/Files.h"
#include "host/saves/SaveFiles.h"
#include "host/saves/Surrogates.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {
// Inline, so code in Orvane can call these functions without naming the inner namespace.
inline namespace PlayerCharacterDataExtensions {
namespace {

constexpr std::string_view CHARACTER_FILES_TAG = "PlayerCharacterDataExtensions";

// World, storage, summon buff and guild files are told apart by marks in their names, so a new
// kind of save file with this extension needs its mark added here.
bool IsCharacterFile(const std::filesystem::path& file) {
    const std::string name = file.filename();
    const auto isMarked = [&](std::string_view mark) { return name.find(mark) != std::string::npos; };
    return file.extension() == SaveFiles::EXTENSION &&
           std::ranges::none_of(std::array{SaveFiles::WORLD_MARK, SaveFiles::STORAGE_MARK, SaveFiles::SUMMON_BUFFS_MARK,
                                           SaveFiles::GUILDS_MARK},
                                isMarked);
}

} // namespace

bool SavePersistentCharacterData(const IPlayerCharacterData& characterData) {
    // The surrogates are asked for this exact type, while the caller may pass another kind of
    // character. The copy also takes the new save time, so the caller's object stays unchanged.
    PlayerCharacterData copy;
    CloneTo(characterData, copy);
    const auto file = copy.Id().empty() ? std::nullopt : SaveFiles::PathOf(copy.Id());
    if (!file)
        return false;
    copy.SetLastUpdate(Time::UnixSeconds());
    Log::Info(CHARACTER_FILES_TAG, "Character Saving to: {}", file->string());
    if (!SaveFiles::Write(*file, CharacterFileSurrogates().Save(typeid(PlayerCharacterData), &copy)))
        return false;
    Log::Info(CHARACTER_FILES_TAG, "Character Saved to: {}", file->string());
    return true;
}

bool LoadPersistentCharacterData(IPlayerCharacterData& characterData, const std::filesystem::path& path) {
    return SaveFiles::Read(path, SaveFiles::IfDamaged::Leave, [&](const Nrbf::Value& root) {
        // Loaded into a local first, so the caller's character is overwritten only after the whole
        // file has been converted.
        PlayerCharacterData loaded;
        CharacterFileSurrogates().Load(typeid(PlayerCharacterData), root, &loaded);
        CloneTo(loaded, characterData);
    });
}

bool LoadPersistentCharacterDataById(IPlayerCharacterData& characterData, std::string_view id) {
    const auto file = SaveFiles::PathOf(id);
    return file && LoadPersistentCharacterData(characterData, *file);
}

std::vector<PlayerCharacterDataPtr> LoadAllPersistentCharacterData() {
    const std::filesystem::path& folder = Engine::Files::DataFolder();
    Log::Info(CHARACTER_FILES_TAG, "Characters loading from: {}", folder.string());
    // Before anything is played, so that a game that died while saving leaves nothing behind for long.
    Engine::Files::RemoveAbandonedWrites(folder);
    std::vector<PlayerCharacterDataPtr> characters;
    std::error_code noFolderYet;
    // With an error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, noFolderYet)) {
        if (!IsCharacterFile(entry.path()))
            continue;
        // A file that fails to load is left out, and the others still load.
        if (auto character = std::make_shared<PlayerCharacterData>();
            LoadPersistentCharacterData(*character, entry.path()))
            characters.push_back(std::move(character));
    }
    Log::Info(CHARACTER_FILES_TAG, "Characters loaded from: {}", folder.string());
    return characters;
}

void DeletePersistentCharacterData(std::string_view id) {
    if (id.empty()) {
        Log::Warning(CHARACTER_FILES_TAG, "Cannot delete character: character id is empty");
        return;
    }
    std::error_code error;
    // Removing a file that does not exist returns false without an error, so only a real failure
    // is logged.
    if (const auto file = SaveFiles::PathOf(id); file && !std::filesystem::remove(*file, error) && error)
        Log::Error(CHARACTER_FILES_TAG, "Cannot delete {}: {}", file->string(), error.message());
}

void DeletePersistentCharacterData(const IPlayerCharacterData* characterData) {
    if (characterData)
        DeletePersistentCharacterData(characterData->Id());
    else
        Log::Warning(CHARACTER_FILES_TAG, "Cannot delete character: character data is empty");
}

} // namespace PlayerCharacterDataExtensions
} // namespace Orvane
