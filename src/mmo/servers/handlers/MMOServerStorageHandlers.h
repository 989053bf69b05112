#pragma once

#include "host/registries/LanRpgServerStorageHandlers.h"
#include "mmo/database/records/StorageHold.h"

namespace Orvane::MMO {

/// A map server's storages: the host's registry of items, open storages and busy marks, filled from the database
/// service. Each opening reads the storage again, since players on other map servers share it, and a camp fire's
/// conversion holds the storage as a move does, stores the result and only then shows it.
class MMOServerStorageHandlers : public LanRpgServerStorageHandlers {
public:
    Task<> OpenStorage(ConnectionId connectionId, Ref<IPlayerCharacterData> playerCharacter,
                       StorageId storageId) override;
    Task<std::vector<CharacterItemPtr>>
    ConvertStorageItems(StorageId storageId, std::vector<StorageConvertItemsEntry> convertItems) override;

    /// A fresh hold of a storage in the name of this map server and of the character who moves its items, under the
    /// epoch of the server's hold over it; in the server's name alone for a move of the map's own.
    static StorageHold HoldFor(const IPlayerCharacterData* character);
};

} // namespace Orvane::MMO
