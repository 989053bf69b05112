/*
 * Keeps the database service's cached records in in-memory containers, one for each kind of
 * record, and answers each operation from them through a task. Names go through one trio of
 * helpers that fold case, and keyed records go through Store, Lookup and Erase. Partial edits of a
 * character find the cached entry and change it in place, while buildings sit one level deeper, in
 * a table for each map. No body here awaits anything, so once started it runs to its end without
 * letting other work in between its steps. There is no locking, so calls must not overlap across
 * threads.
 */
#include "mmo/database/cache/LocalDatabaseCache.h"

#include <stdexcept>

#include "engine/base/NameFolding.h"

namespace Orvane::MMO {
namespace {

using Engine::Task;

/// A record to be stored under its own id must be there to give it.
template <class Pointer>
const Pointer& Required(const Pointer& record, const char* what) {
    // Throws before anything is stored under the record's id, so a null record is never
    // dereferenced for its key. The text is built from the given word: "party" gives "The cache
    // was given no party".
    if (!record)
        throw std::invalid_argument(std::string("The cache was given no ") + what);
    return record;
}

// Adds or replaces, and answers true in both cases, so the result does not tell a new entry from
// an overwritten one. Key and value are taken by value: callers that read the key out of the
// record must do so before they move the record into this call.
template <class Map>
bool Store(Map& map, typename Map::key_type key, typename Map::mapped_type value) {
    map.insert_or_assign(std::move(key), std::move(value));
    return true;
}

// Answers with a copy of the mapped value, which for shared records is another pointer to the same
// record. A stored zero still counts as found: gold 0 gives HasValue true and Value 0, while an
// unknown user gives HasValue false and Value 0. Callers must therefore test HasValue, not the
// value.
template <class Map>
DatabaseCacheResult<typename Map::mapped_type> Lookup(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    if (found == map.end())
        return {};
    return found->second;
}

// Removing a key that is not there changes nothing and answers false, so a second removal of the
// same key is harmless.
template <class Map>
bool Erase(Map& map, const typename Map::key_type& key) {
    return map.erase(key) > 0;
}

} // namespace

// The folded form is what gets stored, so the spelling given by the caller can't be read back from
// the set. With an empty set, adding "Anna" answers true; adding "ANNA" after it folds to the same
// key, leaves the set as it was and answers false.
Task<bool> LocalDatabaseCache::AddName(NameSet& names, std::string name) {
    co_return names.insert(Engine::Text::FoldName(name)).second;
}

// Must fold in the same way as AddName, or names that were added would not be found.
Task<bool> LocalDatabaseCache::ContainsName(NameSet& names, std::string name) {
    co_return names.contains(Engine::Text::FoldName(name));
}

Task<bool> LocalDatabaseCache::RemoveName(NameSet& names, std::string name) {
    co_return names.erase(Engine::Text::FoldName(name)) > 0;
}

// Each kind of name has a set of its own, so the same text can be taken as a username and as a
// guild name at once. The name is moved into the helper, whose task then owns it and does not
// depend on this function's parameter.
Task<bool> LocalDatabaseCache::AddUsername(std::string username) {
    return AddName(_cachedUsernames, std::move(username));
}

Task<bool> LocalDatabaseCache::ContainsUsername(std::string username) {
    return ContainsName(_cachedUsernames, std::move(username));
}

Task<bool> LocalDatabaseCache::RemoveUsername(std::string username) {
    return RemoveName(_cachedUsernames, std::move(username));
}

Task<bool> LocalDatabaseCache::AddEmail(std::string email) {
    return AddName(_cachedEmails, std::move(email));
}

Task<bool> LocalDatabaseCache::ContainsEmail(std::string email) {
    return ContainsName(_cachedEmails, std::move(email));
}

Task<bool> LocalDatabaseCache::RemoveEmail(std::string email) {
    return RemoveName(_cachedEmails, std::move(email));
}

Task<bool> LocalDatabaseCache::AddCharacterName(std::string characterName) {
    return AddName(_cachedCharacterNames, std::move(characterName));
}

Task<bool> LocalDatabaseCache::ContainsCharacterName(std::string characterName) {
    return ContainsName(_cachedCharacterNames, std::move(characterName));
}

Task<bool> LocalDatabaseCache::RemoveCharacterName(std::string characterName) {
    return RemoveName(_cachedCharacterNames, std::move(characterName));
}

Task<bool> LocalDatabaseCache::AddGuildName(std::string guildName) {
    return AddName(_cachedGuildNames, std::move(guildName));
}

Task<bool> LocalDatabaseCache::ContainsGuildName(std::string guildName) {
    return ContainsName(_cachedGuildNames, std::move(guildName));
}

Task<bool> LocalDatabaseCache::RemoveGuildName(std::string guildName) {
    return RemoveName(_cachedGuildNames, std::move(guildName));
}

Task<bool> LocalDatabaseCache::SetUserAccessToken(std::string userId, std::string accessToken) {
    co_return Store(_cachedUserAccessTokens, std::move(userId), std::move(accessToken));
}

Task<DatabaseCacheResult<std::string>> LocalDatabaseCache::GetUserAccessToken(std::string userId) {
    co_return Lookup(_cachedUserAccessTokens, userId);
}

Task<bool> LocalDatabaseCache::RemoveUserAccessToken(std::string userId) {
    co_return Erase(_cachedUserAccessTokens, userId);
}

// Stores the balance itself, not a difference: setting 100 and then 30 leaves 30.
Task<bool> LocalDatabaseCache::SetUserGold(std::string userId, int32_t gold) {
    co_return Store(_cachedUserGolds, std::move(userId), gold);
}

Task<DatabaseCacheResult<int32_t>> LocalDatabaseCache::GetUserGold(std::string userId) {
    co_return Lookup(_cachedUserGolds, userId);
}

// Containers added to the class must be cleared here too, or their old entries would outlive the
// reset. For shared records only the cache's own pointers go; a record that someone else still
// holds lives on, but is no longer the cached one.
Task<> LocalDatabaseCache::Clear() {
    for (NameSet* names : {&_cachedUsernames, &_cachedEmails, &_cachedCharacterNames, &_cachedGuildNames})
        names->clear();
    _cachedUserAccessTokens.clear();
    _cachedUserGolds.clear();
    _cachedUserCashes.clear();
    _cachedPlayerCharacters.clear();
    _cachedSocialCharacters.clear();
    // Drops the tables of the maps as well as their buildings, so GetBuildings has no value
    // afterwards instead of an empty list.
    _cachedBuilding.clear();
    _cachedParties.clear();
    _cachedGuilds.clear();
    _cachedStorageItems.clear();
    _updatingStorages.clear();
    co_return;
}

Task<bool> LocalDatabaseCache::RemoveUserGold(std::string userId) {
    co_return Erase(_cachedUserGolds, userId);
}

Task<bool> LocalDatabaseCache::SetUserCash(std::string userId, int32_t cash) {
    co_return Store(_cachedUserCashes, std::move(userId), cash);
}

Task<DatabaseCacheResult<int32_t>> LocalDatabaseCache::GetUserCash(std::string userId) {
    co_return Lookup(_cachedUserCashes, userId);
}

Task<bool> LocalDatabaseCache::RemoveUserCash(std::string userId) {
    co_return Erase(_cachedUserCashes, userId);
}

Task<bool> LocalDatabaseCache::SetPlayerCharacter(PlayerCharacterDataPtr playerCharacter) {
    // The id is copied out first because the next line moves the pointer away, and the order in
    // which call arguments are evaluated is not fixed.
    const std::string id = Required(playerCharacter, "player character")->Id();
    co_return Store(_cachedPlayerCharacters, id, std::move(playerCharacter));
}

Task<DatabaseCacheResult<PlayerCharacterDataPtr>> LocalDatabaseCache::GetPlayerCharacter(std::string characterId) {
    co_return Lookup(_cachedPlayerCharacters, characterId);
}

Task<bool> LocalDatabaseCache::RemovePlayerCharacter(std::string characterId) {
    co_return Erase(_cachedPlayerCharacters, characterId);
}

// Shared path of the setters that change part of a cached character. It never creates an entry: an
// id that isn't cached answers false and the edit is not run.
Task<bool> LocalDatabaseCache::EditPlayerCharacter(std::string characterId,
                                                   std::function<void(PlayerCharacterData&)> edit) {
    // This pointer keeps the record alive while it is edited. Null can only mean that the
    // character isn't cached, since SetPlayerCharacter refuses null records.
    const PlayerCharacterDataPtr playerCharacter = ValueOr(_cachedPlayerCharacters, characterId);
    if (!playerCharacter)
        co_return false;
    // Everyone who holds the record sees the change at once.
    edit(*playerCharacter);
    co_return true;
}

Task<bool> LocalDatabaseCache::SetPlayerCharacterPartyId(std::string characterId, int32_t partyId) {
    // The number is captured by value, because the edit is handed to a task and must not refer to
    // this function's parameters.
    return EditPlayerCharacter(std::move(characterId),
                               [partyId](PlayerCharacterData& character) { character.SetPartyId(partyId); });
}

Task<bool> LocalDatabaseCache::SetPlayerCharacterGuildId(std::string characterId, int32_t guildId) {
    return EditPlayerCharacter(std::move(characterId),
                               [guildId](PlayerCharacterData& character) { character.SetGuildId(guildId); });
}

Task<bool> LocalDatabaseCache::SetPlayerCharacterGuildIdAndRole(std::string characterId, int32_t guildId,
                                                                uint8_t guildRole) {
    return EditPlayerCharacter(std::move(characterId), [guildId, guildRole](PlayerCharacterData& character) {
        character.SetGuildId(guildId);
        character.SetGuildRole(guildRole);
    });
}

Task<bool> LocalDatabaseCache::SetSocialCharacter(SocialCharacterData playerCharacter) {
    // Copied before the summary is moved from, since the key is part of the summary itself.
    // Nothing needs a null check here: the summary is a value.
    std::string id = playerCharacter.id;
    co_return Store(_cachedSocialCharacters, std::move(id), std::move(playerCharacter));
}

Task<DatabaseCacheResult<SocialCharacterData>> LocalDatabaseCache::GetSocialCharacter(std::string characterId) {
    co_return Lookup(_cachedSocialCharacters, characterId);
}

Task<bool> LocalDatabaseCache::RemoveSocialCharacter(std::string characterId) {
    co_return Erase(_cachedSocialCharacters, characterId);
}

// Works on the entry inside the map, because summaries are values and editing a copy would be
// lost. Copies handed out earlier by GetSocialCharacter keep their old fields.
Task<bool> LocalDatabaseCache::EditSocialCharacter(std::string characterId,
                                                   std::function<void(SocialCharacterData&)> edit) {
    // Points into the map, so it must not be kept beyond this call or used after entries are added
    // or removed.
    SocialCharacterData* found = Find(_cachedSocialCharacters, characterId);
    if (!found)
        co_return false;
    edit(*found);
    co_return true;
}

Task<bool> LocalDatabaseCache::SetSocialCharacterPartyId(std::string characterId, int32_t partyId) {
    return EditSocialCharacter(std::move(characterId),
                               [partyId](SocialCharacterData& character) { character.partyId = partyId; });
}

// Leaves guildRole as it was; use SetSocialCharacterGuildIdAndRole when the role changes with the
// guild.
Task<bool> LocalDatabaseCache::SetSocialCharacterGuildId(std::string characterId, int32_t guildId) {
    return EditSocialCharacter(std::move(characterId),
                               [guildId](SocialCharacterData& character) { character.guildId = guildId; });
}

Task<bool> LocalDatabaseCache::SetSocialCharacterGuildIdAndRole(std::string characterId, int32_t guildId,
                                                                uint8_t guildRole) {
    return EditSocialCharacter(std::move(characterId), [guildId, guildRole](SocialCharacterData& character) {
        character.guildId = guildId;
        character.guildRole = guildRole;
    });
}

// Finds the map's table or makes an empty one, so it belongs in the setters only. Look-ups and
// removals use Find instead; otherwise merely asking about a map would give it a table and make
// GetBuildings report a value.
LocalDatabaseCache::BuildingTable& LocalDatabaseCache::TableOfMap(const std::string& mapName) {
    return _cachedBuilding.try_emplace(mapName).first->second;
}

Task<bool> LocalDatabaseCache::SetBuilding(std::string mapName, std::shared_ptr<BuildingSaveData> building) {
    BuildingTable& table = TableOfMap(mapName);
    const std::string id = Required(building, "building")->Id();
    co_return Store(table, id, std::move(building));
}

Task<DatabaseCacheResult<std::shared_ptr<BuildingSaveData>>> LocalDatabaseCache::GetBuilding(std::string mapName,
                                                                                             std::string buildingId) {
    const BuildingTable* table = Find(_cachedBuilding, mapName);
    if (!table)
        co_return {};
    co_return Lookup(*table, buildingId);
}

Task<bool> LocalDatabaseCache::RemoveBuilding(std::string mapName, std::string buildingId) {
    BuildingTable* table = Find(_cachedBuilding, mapName);
    if (!table)
        co_return false;
    co_return Erase(*table, buildingId);
}

// Merges into the table. If it holds buildings 1 and 2 and the list brings 2 and 3, the table ends
// with 1, the new 2, and 3. An empty list still makes the table, which records that the map is
// known to have no buildings.
Task<bool> LocalDatabaseCache::SetBuildings(std::string mapName,
                                            std::vector<std::shared_ptr<BuildingSaveData>> buildings) {
    BuildingTable& table = TableOfMap(mapName);
    for (std::shared_ptr<BuildingSaveData>& building : buildings) {
        const std::string id = Required(building, "building")->Id();
        Store(table, id, std::move(building));
    }
    co_return true;
}

// The list is a new one, so later additions and removals don't alter it, but its pointers lead to
// the cached buildings themselves. A table without buildings gives a value with an empty list.
Task<DatabaseCacheResult<std::vector<std::shared_ptr<BuildingSaveData>>>>
LocalDatabaseCache::GetBuildings(std::string mapName) {
    const BuildingTable* table = Find(_cachedBuilding, mapName);
    if (!table)
        co_return {};
    std::vector<std::shared_ptr<BuildingSaveData>> snapshot;
    snapshot.reserve(table->size());
    for (const auto& [id, building] : *table)
        snapshot.push_back(building);
    co_return snapshot;
}

// Removes the table itself, unlike removing its buildings one by one, after which the map would
// still have an empty table.
Task<bool> LocalDatabaseCache::RemoveBuildings(std::string mapName) {
    co_return Erase(_cachedBuilding, mapName);
}

Task<bool> LocalDatabaseCache::SetParty(PartyDataPtr party) {
    const int32_t id = Required(party, "party")->id;
    co_return Store(_cachedParties, id, std::move(party));
}

Task<DatabaseCacheResult<PartyDataPtr>> LocalDatabaseCache::GetParty(int32_t id) {
    co_return Lookup(_cachedParties, id);
}

Task<bool> LocalDatabaseCache::RemoveParty(int32_t id) {
    co_return Erase(_cachedParties, id);
}

Task<bool> LocalDatabaseCache::SetGuild(GuildDataPtr guild) {
    const int32_t id = Required(guild, "guild")->id;
    co_return Store(_cachedGuilds, id, std::move(guild));
}

Task<DatabaseCacheResult<GuildDataPtr>> LocalDatabaseCache::GetGuild(int32_t id) {
    co_return Lookup(_cachedGuilds, id);
}

Task<bool> LocalDatabaseCache::RemoveGuild(int32_t id) {
    co_return Erase(_cachedGuilds, id);
}

Task<bool> LocalDatabaseCache::SetStorageItems(StorageId storageId, CharacterItemListPtr items) {
    // Called for its null check alone: the list carries no id, so the key comes from the caller.
    Required(items, "item list");
    co_return Store(_cachedStorageItems, std::move(storageId), std::move(items));
}

Task<DatabaseCacheResult<CharacterItemListPtr>> LocalDatabaseCache::GetStorageItems(StorageId storageId) {
    co_return Lookup(_cachedStorageItems, storageId);
}

Task<bool> LocalDatabaseCache::RemoveStorageItems(StorageId storageId) {
    co_return Erase(_cachedStorageItems, storageId);
}

Task<bool> LocalDatabaseCache::SetUpdatingStorage(StorageId storageId, int64_t time) {
    co_return Store(_updatingStorages, std::move(storageId), time);
}

Task<DatabaseCacheResult<int64_t>> LocalDatabaseCache::GetUpdatingStorage(StorageId storageId) {
    co_return Lookup(_updatingStorages, storageId);
}

Task<bool> LocalDatabaseCache::RemoveUpdatingStorage(StorageId storageId) {
    co_return Erase(_updatingStorages, storageId);
}

} // namespace Orvane::MMO
