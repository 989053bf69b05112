#pragma once

#include "gamedata/Forward.h"
#include "records/shared/StorageId.h"

namespace Orvane {
inline namespace ServerStorageHandlersExtensions {

/// The storage of that type which the character means: its user's, its guild's, or that of the building with the
/// object id. Nothing when there is no such storage.
std::optional<StorageId> GetStorageId(const IPlayerCharacterData& playerCharacter, StorageType storageType,
                                      uint32_t objectId);

} // namespace ServerStorageHandlersExtensions
} // namespace Orvane
