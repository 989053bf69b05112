/*
 * Keeps the database service's cached records in hash tables inside the process, behind the tasks
 * of IDatabaseCache. Names go into plain sets, while records and numbers go into maps keyed by
 * user, character, party, guild or storage id. Buildings sit two levels deep, by map name and then
 * by building id. The private helpers take a set or an edit callback as an argument, so one body
 * can serve several public operations. The tables are separate members, so an entry in one can
 * exist without its counterpart in another.
 */
#pragma once

#include <unordered_map>
#include <unordered_set>

#include "engine/base/Containers.h"
#include "engine/base/Ref.h"
#include "mmo/database/cache/IDatabaseCache.h"

namespace Orvane::MMO {

/// The database cache in the service's own memory. Nothing expires and nothing is saved: entries come and go only by
/// the service's calls, and all of them are lost with the cache. Operations still waiting when it is destroyed end
/// with Engine::Cancelled.
class LocalDatabaseCache : public IDatabaseCache, public Engine::Referable {
public:
    // Retire is called in this body because members are destroyed after it ends: the tables are
    // still whole while it runs. Left to a base class's destructor, it would come after they were
    // gone.
    ~LocalDatabaseCache() override { Retire(); }

    // Texts come by value here and below, because a coroutine keeps such parameters in its own
    // frame. A reference to a caller's temporary could dangle once the task waits.
    Engine::Task<bool> AddUsername(std::string username) override;
    Engine::Task<bool> ContainsUsername(std::string username) override;
    Engine::Task<bool> RemoveUsername(std::string username) override;
    Engine::Task<bool> AddEmail(std::string email) override;
    Engine::Task<bool> ContainsEmail(std::string email) override;
    Engine::Task<bool> RemoveEmail(std::string email) override;
    Engine::Task<bool> AddCharacterName(std::string characterName) override;
    Engine::Task<bool> ContainsCharacterName(std::string characterName) override;
    Engine::Task<bool> RemoveCharacterName(std::string characterName) override;
    Engine::Task<bool> AddGuildName(std::string guildName) override;
    Engine::Task<bool> ContainsGuildName(std::string guildName) override;
    Engine::Task<bool> RemoveGuildName(std::string guildName) override;

    Engine::Task<bool> SetUserAccessToken(std::string userId, std::string accessToken) override;
    Engine::Task<DatabaseCacheResult<std::string>> GetUserAccessToken(std::string userId) override;
    Engine::Task<bool> RemoveUserAccessToken(std::string userId) override;
    Engine::Task<bool> SetUserGold(std::string userId, int32_t gold) override;
    // The amount comes wrapped in a result, since a bare int32_t has no spare value for a miss: 0
    // is a balance like another.
    Engine::Task<DatabaseCacheResult<int32_t>> GetUserGold(std::string userId) override;
    Engine::Task<bool> RemoveUserGold(std::string userId) override;
    Engine::Task<bool> SetUserCash(std::string userId, int32_t cash) override;
    Engine::Task<DatabaseCacheResult<int32_t>> GetUserCash(std::string userId) override;
    Engine::Task<bool> RemoveUserCash(std::string userId) override;
    Engine::Task<bool> SetPlayerCharacter(PlayerCharacterDataPtr playerCharacter) override;
    Engine::Task<DatabaseCacheResult<PlayerCharacterDataPtr>> GetPlayerCharacter(std::string characterId) override;
    Engine::Task<bool> RemovePlayerCharacter(std::string characterId) override;

    Engine::Task<bool> SetPlayerCharacterPartyId(std::string characterId, int32_t partyId) override;
    Engine::Task<bool> SetPlayerCharacterGuildId(std::string characterId, int32_t guildId) override;
    // Guild and role travel in one call. Set by two calls, they would leave a moment in which a
    // reader could see the new guild with the old role.
    Engine::Task<bool> SetPlayerCharacterGuildIdAndRole(std::string characterId, int32_t guildId,
                                                        uint8_t guildRole) override;

    Engine::Task<bool> SetSocialCharacter(SocialCharacterData playerCharacter) override;
    Engine::Task<DatabaseCacheResult<SocialCharacterData>> GetSocialCharacter(std::string characterId) override;
    Engine::Task<bool> RemoveSocialCharacter(std::string characterId) override;

    Engine::Task<bool> SetSocialCharacterPartyId(std::string characterId, int32_t partyId) override;
    Engine::Task<bool> SetSocialCharacterGuildId(std::string characterId, int32_t guildId) override;
    Engine::Task<bool> SetSocialCharacterGuildIdAndRole(std::string characterId, int32_t guildId,
                                                        uint8_t guildRole) override;

    Engine::Task<bool> SetBuilding(std::string mapName, std::shared_ptr<BuildingSaveData> building) override;
    // Both keys are needed, as a building id is looked up within its map's table.
    Engine::Task<DatabaseCacheResult<std::shared_ptr<BuildingSaveData>>> GetBuilding(std::string mapName,
                                                                                     std::string buildingId) override;
    Engine::Task<bool> RemoveBuilding(std::string mapName, std::string buildingId) override;
    Engine::Task<bool> SetBuildings(std::string mapName,
                                    std::vector<std::shared_ptr<BuildingSaveData>> buildings) override;
    Engine::Task<DatabaseCacheResult<std::vector<std::shared_ptr<BuildingSaveData>>>>
    GetBuildings(std::string mapName) override;
    Engine::Task<bool> RemoveBuildings(std::string mapName) override;

    Engine::Task<bool> SetParty(PartyDataPtr party) override;
    Engine::Task<DatabaseCacheResult<PartyDataPtr>> GetParty(int32_t id) override;
    Engine::Task<bool> RemoveParty(int32_t id) override;
    Engine::Task<bool> SetGuild(GuildDataPtr guild) override;
    Engine::Task<DatabaseCacheResult<GuildDataPtr>> GetGuild(int32_t id) override;
    Engine::Task<bool> RemoveGuild(int32_t id) override;

    Engine::Task<bool> SetStorageItems(StorageId storageId, CharacterItemListPtr items) override;
    Engine::Task<DatabaseCacheResult<CharacterItemListPtr>> GetStorageItems(StorageId storageId) override;
    Engine::Task<bool> RemoveStorageItems(StorageId storageId) override;
    // The time lives in a table of its own, apart from the items of the same storage.
    Engine::Task<bool> SetUpdatingStorage(StorageId storageId, int64_t time) override;
    Engine::Task<DatabaseCacheResult<int64_t>> GetUpdatingStorage(StorageId storageId) override;
    Engine::Task<bool> RemoveUpdatingStorage(StorageId storageId) override;
    Engine::Task<> Clear() override;

private:
    /// Names by their upper-case form, which is how they compare.
    using NameSet = std::unordered_set<std::string>;
    /// Buildings by id, in the order in which they were first stored, which is the order that a map reads them in.
    using BuildingTable = Engine::OrderedMap<std::string, std::shared_ptr<BuildingSaveData>>;

    // The set is held by reference for as long as the task runs, so it must be a member of the
    // cache and not a local. As keys are upper-case, "Bob" and "bOB" meet in the one entry "BOB".
    Engine::Task<bool> AddName(NameSet& names, std::string name);
    Engine::Task<bool> ContainsName(NameSet& names, std::string name);
    Engine::Task<bool> RemoveName(NameSet& names, std::string name);
    // The edit returns nothing, so it cannot report a failure: the answer comes from the helper.
    // What it captures by reference must outlive the task, so ids and roles are better captured by
    // value.
    Engine::Task<bool> EditPlayerCharacter(std::string characterId, std::function<void(PlayerCharacterData&)> edit);
    Engine::Task<bool> EditSocialCharacter(std::string characterId, std::function<void(SocialCharacterData&)> edit);
    // The reference points into _cachedBuilding. It survives a rehash but not the erasing of that
    // map's entry, so look it up again after a wait rather than keep it.
    BuildingTable& TableOfMap(const std::string& mapName);

    // One set for each kind of name, so a username and a guild name may be the same text without
    // clashing.
    NameSet _cachedUsernames;
    NameSet _cachedEmails;
    NameSet _cachedCharacterNames;
    NameSet _cachedGuildNames;
    std::unordered_map<std::string, std::string> _cachedUserAccessTokens;
    std::unordered_map<std::string, int32_t> _cachedUserGolds;
    std::unordered_map<std::string, int32_t> _cachedUserCashes;
    // The entries are pointers: whoever holds a copy of one sees later changes to the record.
    // Social characters below are held by value instead.
    std::unordered_map<std::string, PlayerCharacterDataPtr> _cachedPlayerCharacters;
    std::unordered_map<std::string, SocialCharacterData> _cachedSocialCharacters;
    // Building "b1" on map "A" is found under "A", then "b1"; the same id on map "B" is another
    // entry.
    std::unordered_map<std::string, BuildingTable> _cachedBuilding;
    std::unordered_map<int32_t, PartyDataPtr> _cachedParties;
    std::unordered_map<int32_t, GuildDataPtr> _cachedGuilds;
    // StorageId needs a std::hash and an equality that agree: equal ids with different hashes
    // would make stored items impossible to find.
    std::unordered_map<StorageId, CharacterItemListPtr> _cachedStorageItems;
    std::unordered_map<StorageId, int64_t> _updatingStorages;
};

} // namespace Orvane::MMO
