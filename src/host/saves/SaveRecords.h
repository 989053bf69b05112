#pragma once

#include "host/StorageCharacterItem.h"
#include "network/social/GuildData.h"
#include "records/entries/CharacterBuff.h"
#include "world/buildings/BuildingSaveData.h"

namespace Orvane {

// Each of these is one file. Loading empties the list first, and leaves it empty when there is no usable file.

/// The buildings that stand on one map of a host's world.
struct WorldSaveData {
    std::vector<BuildingSaveData> buildings;

    void SavePersistentData(std::string_view id, std::string_view map);
    void LoadPersistentData(std::string_view id, std::string_view map);
};

/// The items of every storage that belongs to one character's device.
struct StorageSaveData {
    std::vector<StorageCharacterItem> storageItems;

    void SavePersistentData(std::string_view id);
    void LoadPersistentData(std::string_view id);
};

/// The buffs on a character's summons. A buff's id is "<index of the summon>_<index of the buff>".
struct SummonBuffsSaveData {
    std::vector<CharacterBuffPtr> summonBuffs;

    void SavePersistentData(std::string_view id);
    void LoadPersistentData(std::string_view id);
};

/// A host's guilds, with the last id it gave one, so that no id is given twice: a guild's storage is kept by its id.
struct GuildsSaveData {
    int32_t lastGuildId = 0;
    std::vector<GuildDataPtr> guilds;

    void SavePersistentData(std::string_view id);
    void LoadPersistentData(std::string_view id);
};

} // namespace Orvane
