#pragma once

#include "engine/base/Task.h"
#include "mmo/database/cache/DatabaseCacheResult.h"
#include "network/social/GuildData.h"
#include "network/social/PartyData.h"
#include "records/PlayerCharacterData.h"
#include "records/entries/CharacterItem.h"
#include "records/shared/StorageId.h"
#include "world/buildings/BuildingSaveData.h"

namespace Orvane::MMO {

/// The items of one storage, in slot order, shared by whoever holds the list.
using CharacterItemListPtr = std::shared_ptr<std::vector<CharacterItemPtr>>;

/// The database service's memory of what it has read and written: taken names, users' tokens and balances, whole
/// characters and their social summaries, buildings by map, parties, guilds, storages and the marks of storages that
/// are being updated.
///
/// Every operation takes effect at the call and has its answer then, so that the service's work on one user, character,
/// group or storage stays in the order of the calls and an answer to a request never waits for the cache.
/// Records of class type and item lists are shared, never copied: a change that any holder makes is a change of the
/// cached entry. Social summaries are values, copied on every store and look-up. The cache belongs to the main thread.
class IDatabaseCache {
public:
    virtual ~IDatabaseCache() = default;

    /// Forgets everything, so that every look-up goes to the store until it is filled again.
    virtual Engine::Task<> Clear() = 0;

    /// Names compare and hash ignoring case. Add answers false when an equal name is present already.
    virtual Engine::Task<bool> AddUsername(std::string username) = 0;
    virtual Engine::Task<bool> ContainsUsername(std::string username) = 0;
    virtual Engine::Task<bool> RemoveUsername(std::string username) = 0;
    virtual Engine::Task<bool> AddEmail(std::string email) = 0;
    virtual Engine::Task<bool> ContainsEmail(std::string email) = 0;
    virtual Engine::Task<bool> RemoveEmail(std::string email) = 0;
    virtual Engine::Task<bool> AddCharacterName(std::string characterName) = 0;
    virtual Engine::Task<bool> ContainsCharacterName(std::string characterName) = 0;
    virtual Engine::Task<bool> RemoveCharacterName(std::string characterName) = 0;
    virtual Engine::Task<bool> AddGuildName(std::string guildName) = 0;
    virtual Engine::Task<bool> ContainsGuildName(std::string guildName) = 0;
    virtual Engine::Task<bool> RemoveGuildName(std::string guildName) = 0;

    /// Ids and other keys compare exactly. Set answers true, adding or replacing; Remove answers whether it removed.
    virtual Engine::Task<bool> SetUserAccessToken(std::string userId, std::string accessToken) = 0;
    virtual Engine::Task<DatabaseCacheResult<std::string>> GetUserAccessToken(std::string userId) = 0;
    virtual Engine::Task<bool> RemoveUserAccessToken(std::string userId) = 0;
    virtual Engine::Task<bool> SetUserGold(std::string userId, int32_t gold) = 0;
    virtual Engine::Task<DatabaseCacheResult<int32_t>> GetUserGold(std::string userId) = 0;
    virtual Engine::Task<bool> RemoveUserGold(std::string userId) = 0;
    virtual Engine::Task<bool> SetUserCash(std::string userId, int32_t cash) = 0;
    virtual Engine::Task<DatabaseCacheResult<int32_t>> GetUserCash(std::string userId) = 0;
    virtual Engine::Task<bool> RemoveUserCash(std::string userId) = 0;
    /// Stored under its id.
    virtual Engine::Task<bool> SetPlayerCharacter(PlayerCharacterDataPtr playerCharacter) = 0;
    virtual Engine::Task<DatabaseCacheResult<PlayerCharacterDataPtr>> GetPlayerCharacter(std::string characterId) = 0;
    virtual Engine::Task<bool> RemovePlayerCharacter(std::string characterId) = 0;

    /// These change the cached record itself. A character that is not cached answers false.
    virtual Engine::Task<bool> SetPlayerCharacterPartyId(std::string characterId, int32_t partyId) = 0;
    virtual Engine::Task<bool> SetPlayerCharacterGuildId(std::string characterId, int32_t guildId) = 0;
    virtual Engine::Task<bool> SetPlayerCharacterGuildIdAndRole(std::string characterId, int32_t guildId,
                                                                uint8_t guildRole) = 0;

    /// Stored under its id.
    virtual Engine::Task<bool> SetSocialCharacter(SocialCharacterData playerCharacter) = 0;
    virtual Engine::Task<DatabaseCacheResult<SocialCharacterData>> GetSocialCharacter(std::string characterId) = 0;
    virtual Engine::Task<bool> RemoveSocialCharacter(std::string characterId) = 0;

    /// These answer false when the summary is not cached, and otherwise set their fields on the cached summary,
    /// leaving the other fields as they are.
    virtual Engine::Task<bool> SetSocialCharacterPartyId(std::string characterId, int32_t partyId) = 0;
    virtual Engine::Task<bool> SetSocialCharacterGuildId(std::string characterId, int32_t guildId) = 0;
    virtual Engine::Task<bool> SetSocialCharacterGuildIdAndRole(std::string characterId, int32_t guildId,
                                                                uint8_t guildRole) = 0;

    /// Each map has a table of buildings by id, made by the first Set for the map and dropped by RemoveBuildings.
    virtual Engine::Task<bool> SetBuilding(std::string mapName, std::shared_ptr<BuildingSaveData> building) = 0;
    virtual Engine::Task<DatabaseCacheResult<std::shared_ptr<BuildingSaveData>>>
    GetBuilding(std::string mapName, std::string buildingId) = 0;
    /// False when the map has no table; the table stays when it becomes empty.
    virtual Engine::Task<bool> RemoveBuilding(std::string mapName, std::string buildingId) = 0;
    /// Adds to the map's table, replacing buildings of the same ids and keeping the others.
    virtual Engine::Task<bool> SetBuildings(std::string mapName,
                                            std::vector<std::shared_ptr<BuildingSaveData>> buildings) = 0;
    /// A snapshot of the map's table in the order of first storing; no value when the map has no table.
    virtual Engine::Task<DatabaseCacheResult<std::vector<std::shared_ptr<BuildingSaveData>>>>
    GetBuildings(std::string mapName) = 0;
    virtual Engine::Task<bool> RemoveBuildings(std::string mapName) = 0;

    /// Stored under its id.
    virtual Engine::Task<bool> SetParty(PartyDataPtr party) = 0;
    virtual Engine::Task<DatabaseCacheResult<PartyDataPtr>> GetParty(int32_t id) = 0;
    virtual Engine::Task<bool> RemoveParty(int32_t id) = 0;
    /// Stored under its id.
    virtual Engine::Task<bool> SetGuild(GuildDataPtr guild) = 0;
    virtual Engine::Task<DatabaseCacheResult<GuildDataPtr>> GetGuild(int32_t id) = 0;
    virtual Engine::Task<bool> RemoveGuild(int32_t id) = 0;

    virtual Engine::Task<bool> SetStorageItems(StorageId storageId, CharacterItemListPtr items) = 0;
    virtual Engine::Task<DatabaseCacheResult<CharacterItemListPtr>> GetStorageItems(StorageId storageId) = 0;
    virtual Engine::Task<bool> RemoveStorageItems(StorageId storageId) = 0;
    /// The mark is the service's own: the cache keeps it as given and never compares it with a clock.
    virtual Engine::Task<bool> SetUpdatingStorage(StorageId storageId, int64_t time) = 0;
    virtual Engine::Task<DatabaseCacheResult<int64_t>> GetUpdatingStorage(StorageId storageId) = 0;
    virtual Engine::Task<bool> RemoveUpdatingStorage(StorageId storageId) = 0;
};

} // namespace Orvane::MMO
