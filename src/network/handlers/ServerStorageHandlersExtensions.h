#pragma once

#include "gamedata/Forward.h"
#include "records/shared/StorageId.h"

namespace Orvane {

class StorageEntity;

inline namespace ServerStorageHandlersExtensions {

/// The storage of that type which the character means: its user's, its guild's, or that of the building with the
/// object id. Nothing when there is no such storage.
std::optional<StorageId> GetStorageId(const IPlayerCharacterData& playerCharacter, StorageType storageType,
                                      uint32_t objectId);

/// Null unless the storage is that of a building which stands on this map.
StorageEntity* FindStorageBuilding(const StorageId& storageId);

/// The storage's limits. `objectId` becomes that of its building, or 0.
Storage GetStorage(const StorageId& storageId, uint32_t& objectId);

/// Whether the storage is the character's own, its guild's, or in a building that it may use. A member's role and a
/// building's lock are not looked at.
bool CanAccessStorage(const IPlayerCharacterData& playerCharacter, const StorageId& storageId);

} // namespace ServerStorageHandlersExtensions
} // namespace Orvane
