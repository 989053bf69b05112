/*
 * Finds the players on a server by connection, character id, user id or name. The player table is
 * keyed by connection, and three indexes lead from the other keys to a connection, so a lookup by
 * name takes two steps. AddPlayerCharacter and RemovePlayerCharacter must keep the table and the
 * indexes in step. User ids by connection are a separate list with its own add and remove.
 */
#include "host/registries/DefaultServerUserHandlers.h"

#include "records/IPlayerCharacterData.h"

namespace Orvane {
namespace {

// Shared by the four moderation methods, which the interface demands; calling one throws instead
// of quietly doing nothing.
[[noreturn]] void ThrowNoModeration() {
    throw std::logic_error("This server cannot ban or mute");
}

} // namespace

int DefaultServerUserHandlers::PlayerCharactersCount() const {
    return Count(_players);
}

std::vector<IPlayerCharacterData*> DefaultServerUserHandlers::GetPlayerCharacters() const {
    std::vector<IPlayerCharacterData*> characters;
    for (const auto& [connectionId, player] : _players) {
        // A character may be gone while its connection is still listed; PlayerCharactersCount
        // counts such an entry, this list does not.
        if (player.character) {
            characters.push_back(player.character);
        }
    }
    return characters;
}

IPlayerCharacterData* DefaultServerUserHandlers::TryGetPlayerCharacter(ConnectionId connectionId) const {
    const Player* player = Find(_players, connectionId);
    return player ? player->character.Get() : nullptr;
}

std::optional<ConnectionId> DefaultServerUserHandlers::TryGetConnectionId(const std::string& id) const {
    // The lookup comes first because lower_bound is only safe to dereference when the key is
    // present. An id whose character is gone gives no connection either.
    return FindIn(_byId, id) ? std::optional(_byId.lower_bound(id)->second) : std::nullopt;
}

IPlayerCharacterData* DefaultServerUserHandlers::TryGetPlayerCharacterById(const std::string& id) const {
    return FindIn(_byId, id);
}

IPlayerCharacterData* DefaultServerUserHandlers::TryGetPlayerCharacterByUserId(const std::string& userId) const {
    return FindIn(_byUserId, userId);
}

IPlayerCharacterData* DefaultServerUserHandlers::TryGetPlayerCharacterByName(const std::string& name) const {
    return FindIn(_byName, name);
}

IPlayerCharacterData* DefaultServerUserHandlers::FindIn(const Index& index, const std::string& key) const {
    const auto [first, end] = index.equal_range(key);
    // Several connections may share a key, and the first one listed answers. If its character is
    // gone the result is null, without trying the next.
    return first == end ? nullptr : TryGetPlayerCharacter(first->second);
}

bool DefaultServerUserHandlers::AddPlayerCharacter(ConnectionId connectionId, IPlayerCharacterData* playerCharacter) {
    if (!playerCharacter) {
        return false;
    }
    const Player player{playerCharacter, playerCharacter->Id(), playerCharacter->UserId(),
                        playerCharacter->CharacterName()};
    // The table insert is tested last, so a character with an empty key leaves no trace, and a
    // connection that already has a player keeps it.
    if (player.id.empty() || player.userId.empty() || player.name.empty() ||
        !_players.emplace(connectionId, player).second) {
        return false;
    }
    _byId.emplace(player.id, connectionId);
    _byUserId.emplace(player.userId, connectionId);
    _byName.emplace(player.name, connectionId);
    return true;
}

bool DefaultServerUserHandlers::RemovePlayerCharacter(ConnectionId connectionId) {
    const Player* player = Find(_players, connectionId);
    if (!player) {
        return false;
    }
    // Erases the entry of this connection alone. If connections 4 and 9 share a user id, removing
    // 4 leaves 9 to be found.
    const auto unlist = [connectionId](Index& index, const std::string& key) {
        const auto [first, end] = index.equal_range(key);
        index.erase(std::ranges::find(first, end, connectionId, &Index::value_type::second));
    };
    // The keys noted when the player was added are used, so removal works even if the character
    // has since been renamed or is gone.
    unlist(_byId, player->id);
    unlist(_byUserId, player->userId);
    unlist(_byName, player->name);
    // Last, because player points into this table and its keys are needed above.
    _players.unordered_erase(connectionId);
    return true;
}

void DefaultServerUserHandlers::ClearUsersAndPlayerCharacters() {
    _players.clear();
    _byId.clear();
    _byUserId.clear();
    _byName.clear();
    // User ids go too, whereas RemovePlayerCharacter leaves them for RemoveUserId.
    _userIds.clear();
}

int DefaultServerUserHandlers::UserIdsCount() const {
    return Count(_userIds);
}

std::vector<std::string> DefaultServerUserHandlers::GetUserIds() const {
    std::vector<std::string> userIds;
    for (const auto& [connectionId, userId] : _userIds) {
        userIds.push_back(userId);
    }
    return userIds;
}

std::optional<std::string> DefaultServerUserHandlers::TryGetUserId(ConnectionId connectionId) const {
    const std::string* userId = Find(_userIds, connectionId);
    return userId ? std::optional(*userId) : std::nullopt;
}

bool DefaultServerUserHandlers::AddUserId(ConnectionId connectionId, const std::string& userId) {
    // A connection keeps its first user id; a second one is turned down with false.
    return _userIds.emplace(connectionId, userId).second;
}

bool DefaultServerUserHandlers::RemoveUserId(ConnectionId connectionId) {
    return _userIds.unordered_erase(connectionId) > 0;
}

void DefaultServerUserHandlers::BanUserByCharacterName(const std::string& characterName, int days) {
    ThrowNoModeration();
}

void DefaultServerUserHandlers::UnbanUserByCharacterName(const std::string& characterName) {
    ThrowNoModeration();
}

void DefaultServerUserHandlers::MuteCharacterByName(const std::string& characterName, int minutes) {
    ThrowNoModeration();
}

void DefaultServerUserHandlers::UnmuteCharacterByName(const std::string& characterName) {
    ThrowNoModeration();
}

} // namespace Orvane
