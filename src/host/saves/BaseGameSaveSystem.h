#pragma once

#include "host/saves/SaveRecords.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "records/PlayerCharacterData.h"

namespace Orvane {

class IBuildingSaveData;

/// Where single-player and LAN play keep their characters, storages and buildings. A game may bring its own.
class BaseGameSaveSystem : public Asset {
public:
    virtual void OnServerStart() = 0;
    /// Restores the host's buildings on the current map, and fills the registry with its storages.
    /// The arguments are used only before the first wait.
    virtual Task<> PreSpawnEntities(const IPlayerCharacterData* hostPlayerCharacterData,
                                    StorageItemsMap& storageItems) = 0;
    virtual void SaveWorld(const IPlayerCharacterData& hostPlayerCharacterData,
                           std::span<IBuildingSaveData* const> buildings) = 0;
    /// Everything but the player storages of guests, which stay on their own devices.
    virtual void SaveStorage(const IPlayerCharacterData& hostPlayerCharacterData,
                             const StorageItemsMap& storageItems) = 0;
    /// A guest's own storage.
    virtual void SavePlayerStorage(const IPlayerCharacterData& playerCharacterData,
                                   std::span<const CharacterItemPtr> storageItems) = 0;
    /// False when the character has not been saved.
    virtual bool SaveCharacter(const IPlayerCharacterData& playerCharacterData) = 0;
    virtual void SaveSummonBuffs(const IPlayerCharacterData& playerCharacterData,
                                 std::span<const CharacterSummonPtr> summons) = 0;
    virtual std::vector<PlayerCharacterDataPtr> LoadCharacters() = 0;
    virtual std::vector<CharacterBuffPtr> LoadSummonBuffs(const IPlayerCharacterData& playerCharacterData) = 0;
    virtual std::vector<CharacterItemPtr> LoadPlayerStorage(const IPlayerCharacterData* playerCharacterData) = 0;
    virtual void OnSceneChanging() = 0;
    /// The host's guilds, which live as long as its world.
    virtual void SaveGuilds(const IPlayerCharacterData& hostPlayerCharacterData, const GuildsSaveData& guilds) = 0;
    virtual GuildsSaveData LoadGuilds(const IPlayerCharacterData& hostPlayerCharacterData) = 0;
};

} // namespace Orvane
