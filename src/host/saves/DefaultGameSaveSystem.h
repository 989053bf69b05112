#pragma once

#include "host/saves/BaseGameSaveSystem.h"
#include "host/saves/SaveRecords.h"

namespace Orvane {

/// Keeps everything in files of the data folder.
class DefaultGameSaveSystem : public BaseGameSaveSystem {
public:
    static void Describe(TypeBuilder<DefaultGameSaveSystem>& type);

    void OnServerStart() override;
    Task<> PreSpawnEntities(const IPlayerCharacterData* hostPlayerCharacterData,
                            StorageItemsMap& storageItems) override;
    void SaveWorld(const IPlayerCharacterData& hostPlayerCharacterData,
                   std::span<IBuildingSaveData* const> buildings) override;
    void SaveStorage(const IPlayerCharacterData& hostPlayerCharacterData, const StorageItemsMap& storageItems) override;
    void SavePlayerStorage(const IPlayerCharacterData& playerCharacterData,
                           std::span<const CharacterItemPtr> storageItems) override;
    bool SaveCharacter(const IPlayerCharacterData& playerCharacterData) override;
    void SaveSummonBuffs(const IPlayerCharacterData& playerCharacterData,
                         std::span<const CharacterSummonPtr> summons) override;
    std::vector<PlayerCharacterDataPtr> LoadCharacters() override;
    std::vector<CharacterBuffPtr> LoadSummonBuffs(const IPlayerCharacterData& playerCharacterData) override;
    std::vector<CharacterItemPtr> LoadPlayerStorage(const IPlayerCharacterData* playerCharacterData) override;
    void OnSceneChanging() override;
    void SaveGuilds(const IPlayerCharacterData& hostPlayerCharacterData, const GuildsSaveData& guilds) override;
    GuildsSaveData LoadGuilds(const IPlayerCharacterData& hostPlayerCharacterData) override;

private:
    /// The whole storage file of a guest, who changes only its own entries in it.
    StorageSaveData _playerStorageSaveData;
    std::string _playerStorageFileId;
    /// Off from a change of scene until the next world is loaded, when a save would write an empty one.
    bool _isReadyToSave = false;
};

} // namespace Orvane
