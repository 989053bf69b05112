/*
 * Moves the host's state between the running game and the save records, and decides when a save
 * may go through. OnServerStart and OnSceneChanging lower a shared flag, and PreSpawnEntities
 * raises it once the world and its storages have been restored. World, storage, summon-buff and
 * guild saves return early while it is down, whereas character and player-storage saves do not
 * look at it. LoadPlayerStorage, SavePlayerStorage and SaveStorage also share a copy of the last
 * player storage file, tagged with the id it was loaded for.
 */
#include "host/saves/DefaultGameSaveSystem.h"

#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/PlayerSpawning.h"
#include "host/saves/CharacterFiles.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {
namespace {

// PreSpawnEntities and SaveWorld both take the map part of the file name from here, so a world is
// saved under the name it was loaded from while the map stays the same.
std::string CurrentMapId() {
    const BaseMapInfo* map = BaseGameNetworkManager::CurrentMapInfo();
    return map ? map->Id() : "";
}

void AppendEntries(StorageSaveData& data, const StorageId& storage, std::span<const CharacterItemPtr> items) {
    for (const CharacterItemPtr& item : items)
        data.storageItems.push_back({{}, storage.storageType, storage.storageOwnerId, item});
}

// Type and owner together tell storages apart, since a file holds one flat list in which each
// entry repeats them.
StorageId StorageOf(const StorageCharacterItem& entry) {
    return {entry.storageType, entry.storageOwnerId};
}

} // namespace

void DefaultGameSaveSystem::Describe(TypeBuilder<DefaultGameSaveSystem>& type) {
    type.Base<BaseGameSaveSystem>();
}

void DefaultGameSaveSystem::OnServerStart() {
    _isReadyToSave = false;
}

// Without a host character, or with an empty id, nothing is loaded: the map comes back empty and
// saving is turned on all the same.
Task<> DefaultGameSaveSystem::PreSpawnEntities(const IPlayerCharacterData* hostPlayerCharacterData,
                                               StorageItemsMap& storageItems) {
    // Down during the restore, so that a save arriving in the middle cannot replace a file with a
    // half-restored list.
    _isReadyToSave = false;
    storageItems.clear();
    if (hostPlayerCharacterData && !hostPlayerCharacterData->Id().empty()) {
        WorldSaveData world;
        world.LoadPersistentData(hostPlayerCharacterData->Id(), CurrentMapId());
        for (const BuildingSaveData& building : world.buildings)
            BaseGameNetworkManager::Singleton()->CreateBuildingEntity(building, true);

        StorageSaveData storages;
        storages.LoadPersistentData(hostPlayerCharacterData->Id());
        // Regroups the flat list, keeping file order within a storage: entries A-sword, B-potion,
        // A-shield give A two items and B one.
        for (const StorageCharacterItem& entry : storages.storageItems)
            storageItems[StorageOf(entry)].push_back(entry.characterItem);
    }
    // Raised before the coroutine suspends, so saves made during the awaited frame are accepted.
    _isReadyToSave = true;
    co_await NextFrame();
}

void DefaultGameSaveSystem::SaveWorld(const IPlayerCharacterData& hostPlayerCharacterData,
                                      std::span<IBuildingSaveData* const> buildings) {
    if (!_isReadyToSave)
        return;
    WorldSaveData world;
    // The file is replaced as a whole, so the span must hold all buildings of the map; null
    // pointers are skipped.
    for (const IBuildingSaveData* building : buildings) {
        if (building)
            CloneTo(*building, world.buildings.emplace_back());
    }
    world.SavePersistentData(hostPlayerCharacterData.Id(), CurrentMapId());
}

void DefaultGameSaveSystem::SaveStorage(const IPlayerCharacterData& hostPlayerCharacterData,
                                        const StorageItemsMap& storageItems) {
    if (!_isReadyToSave)
        return;
    StorageSaveData storages;
    for (const auto& [storage, items] : storageItems) {
        // Of the player storages only the host's own belongs in this file. For host "a",
        // Player/"a" and storages of other types are written, and Player/"b" is left out.
        if (storage.storageType != StorageType::Player || storage.storageOwnerId == hostPlayerCharacterData.Id())
            AppendEntries(storages, storage, items);
    }
    storages.SavePersistentData(hostPlayerCharacterData.Id());
    // The file just written may be the one held in memory. Forgetting its id makes the next
    // SavePlayerStorage read it again instead of writing back older entries.
    _playerStorageFileId.clear();
}

void DefaultGameSaveSystem::SavePlayerStorage(const IPlayerCharacterData& playerCharacterData,
                                              std::span<const CharacterItemPtr> storageItems) {
    const StorageId own{StorageType::Player, playerCharacterData.Id()};
    // The other entries that are written back must be this file's, and as they are now.
    if (_playerStorageFileId != own.storageOwnerId)
        LoadPlayerStorage(&playerCharacterData);
    // The old entries go before the new ones are added, or each save would double them. With two
    // own and three other entries in the file, saving one item writes four; an empty span removes
    // the player's entries altogether.
    std::erase_if(_playerStorageSaveData.storageItems,
                  [&](const StorageCharacterItem& entry) { return StorageOf(entry) == own; });
    AppendEntries(_playerStorageSaveData, own, storageItems);
    _playerStorageSaveData.SavePersistentData(own.storageOwnerId);
}

bool DefaultGameSaveSystem::SaveCharacter(const IPlayerCharacterData& playerCharacterData) {
    return SavePersistentCharacterData(playerCharacterData);
}

void DefaultGameSaveSystem::SaveSummonBuffs(const IPlayerCharacterData& playerCharacterData,
                                            std::span<const CharacterSummonPtr> summons) {
    if (!_isReadyToSave)
        return;
    SummonBuffsSaveData data;
    data.summonBuffs = CollectSummonBuffs(summons);
    data.SavePersistentData(playerCharacterData.Id());
}

std::vector<PlayerCharacterDataPtr> DefaultGameSaveSystem::LoadCharacters() {
    return LoadAllPersistentCharacterData();
}

std::vector<CharacterBuffPtr> DefaultGameSaveSystem::LoadSummonBuffs(const IPlayerCharacterData& playerCharacterData) {
    SummonBuffsSaveData data;
    data.LoadPersistentData(playerCharacterData.Id());
    // A member of a local is not moved implicitly on return, so without the move the list would be
    // copied.
    return std::move(data.summonBuffs);
}

// Also fills the copy that SavePlayerStorage later edits. A null character or an empty id returns
// no items and leaves that copy as it was.
std::vector<CharacterItemPtr>
DefaultGameSaveSystem::LoadPlayerStorage(const IPlayerCharacterData* playerCharacterData) {
    if (!playerCharacterData || playerCharacterData->Id().empty())
        return {};
    _playerStorageFileId = playerCharacterData->Id();
    _playerStorageSaveData.LoadPersistentData(_playerStorageFileId);
    std::vector<CharacterItemPtr> items;
    for (const StorageCharacterItem& entry : _playerStorageSaveData.storageItems) {
        // Entries of other storages are not returned but stay in the copy, to be written back with
        // the next save.
        if (StorageOf(entry) == StorageId{StorageType::Player, _playerStorageFileId})
            items.push_back(entry.characterItem);
    }
    return items;
}

void DefaultGameSaveSystem::OnSceneChanging() {
    _isReadyToSave = false;
}

void DefaultGameSaveSystem::SaveGuilds(const IPlayerCharacterData& hostPlayerCharacterData,
                                       const GuildsSaveData& guilds) {
    // A guild's storage is saved with the world, and the two must agree.
    if (!_isReadyToSave || hostPlayerCharacterData.Id().empty())
        return;
    // A world that has never had a guild needs no file for them.
    if (guilds.lastGuildId == 0 && guilds.guilds.empty())
        return;
    // Saving is not a const method, hence the copy, which shares the guild objects. With a last id
    // of 3 and no guilds left the file is still written, so the number 3 is not lost.
    GuildsSaveData(guilds).SavePersistentData(hostPlayerCharacterData.Id());
}

GuildsSaveData DefaultGameSaveSystem::LoadGuilds(const IPlayerCharacterData& hostPlayerCharacterData) {
    GuildsSaveData guilds;
    if (!hostPlayerCharacterData.Id().empty())
        guilds.LoadPersistentData(hostPlayerCharacterData.Id());
    return guilds;
}

} // namespace Orvane
