#pragma once

#include <filesystem>

#include "records/PlayerCharacterData.h"

namespace Orvane {
inline namespace PlayerCharacterDataExtensions {

/// Writes a copy that carries the present time. False for a character without an id, or when the write fails.
bool SavePersistentCharacterData(const IPlayerCharacterData& characterData);

/// False, with the record unchanged, when the file is missing or damaged.
bool LoadPersistentCharacterData(IPlayerCharacterData& characterData, const std::filesystem::path& path);
bool LoadPersistentCharacterDataById(IPlayerCharacterData& characterData, std::string_view id);
/// Every character of the data folder whose file can be read.
std::vector<PlayerCharacterDataPtr> LoadAllPersistentCharacterData();

/// Its world, storage and summon-buff files stay.
void DeletePersistentCharacterData(std::string_view id);
void DeletePersistentCharacterData(const IPlayerCharacterData* characterData);

} // namespace PlayerCharacterDataExtensions
} // namespace Orvane
