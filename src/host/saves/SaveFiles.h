#pragma once

#include <filesystem>

#include "host/saves/SerializationInfo.h"

/// The save files of the data folder. Nothing here loses what is on the disk, and whatever goes wrong is logged.
namespace Orvane::SaveFiles {

inline constexpr std::string_view EXTENSION = ".sav";
// What follows the character's id in the names of its other files.
inline constexpr std::string_view WORLD_MARK = "_world_";
inline constexpr std::string_view STORAGE_MARK = "_storage";
inline constexpr std::string_view SUMMON_BUFFS_MARK = "_summon_buffs";
inline constexpr std::string_view GUILDS_MARK = "_guilds";

/// The file of that name. Ids come from outside, so a name that would lead elsewhere is refused.
std::optional<std::filesystem::path> PathOf(std::string_view name);

/// The player hears of a failure once, and not again until that file has been written.
bool Write(const std::filesystem::path& file, const Nrbf::Record& root);
/// The same for a file of the game's own making.
bool WriteBytes(const std::filesystem::path& file, std::string bytes);

/// What to do with a file that cannot be read.
enum class IfDamaged {
    Leave,
    /// For a file that the game is about to save again: it gets another name, and the player is told.
    SetAside,
};

/// False when the file is missing or damaged; `load` throws Nrbf::Error to say that it is.
bool Read(const std::filesystem::path& file, IfDamaged ifDamaged, const std::function<void(const Nrbf::Value&)>& load);
/// The same for a file of the game's own making; `load` gets its bytes.
bool ReadBytes(const std::filesystem::path& file, IfDamaged ifDamaged,
               const std::function<void(std::string_view)>& load);

/// Forgets what has been written and reported.
void Reset();

} // namespace Orvane::SaveFiles
