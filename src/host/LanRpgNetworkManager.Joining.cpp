/*
 * Brings a player's character from the player's device onto the host's current map. The client
 * writes a JoinData; the host reads it, checks it with MayJoin, and either spawns the character at
 * once or holds the join in _pendingJoins until players can be instantiated. OnServerUpdate then
 * spawns the held ones, while a disconnect or a scene change drops them. Both ways end in
 * SpawnPlayerCharacter.
 */
#include "host/LanRpgNetworkManager.h"

#include "core/logging/LoggedNames.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/PlayerSpawning.h"
#include "host/saves/BaseGameSaveSystem.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {
namespace {

constexpr std::string_view JOIN_LOG_TAG = "LanRpgNetworkManager";

// Gives the first group in list order that has the member, or null when none has.
template <class GroupPtr>
GroupPtr GroupWithMember(const std::vector<GroupPtr>& groups, const std::string& characterId) {
    const auto found =
        std::ranges::find_if(groups, [&](const GroupPtr& group) { return group->IsMember(characterId); });
    return found == groups.end() ? nullptr : *found;
}

} // namespace

// A character must have been selected before this runs, since it is dereferenced at once. The
// loaded storage is also kept in the manager, beside the copy that is sent.
void LanRpgNetworkManager::SerializeClientReadyData(Engine::WireWriter& writer) {
    GameInstance::SelectedCharacterId = selectedCharacter->Id();
    GameInstance::SetPlayingCharacter(selectedCharacter);
    selectedCharacterStorageItems = SaveSystem().LoadPlayerStorage(selectedCharacter.get());
    writer.Record(JoinData{.character = selectedCharacter,
                           .summonBuffs = SaveSystem().LoadSummonBuffs(*selectedCharacter),
                           .storageItems = selectedCharacterStorageItems});
}

Task<bool> LanRpgNetworkManager::DeserializeClientReadyData(ConnectionId connectionId, Engine::WireReader reader) {
    co_await NextFrame();
    auto join = reader.Read<JoinData>();
    if (_pendingJoins.contains(connectionId) || ServerUserHandlers()->TryGetPlayerCharacter(connectionId)) {
        // The map changed while its first word was on the way, and that word holds.
        co_return true;
    }
    // Asked after the wait for the next frame, in which the connection may have closed.
    if (!Server().HasConnection(connectionId) || !MayJoin(connectionId, *join.character)) {
        co_return false;
    }
    if (IsReadyToInstantiatePlayers()) {
        if (developerLog)
            Log::Info(JOIN_LOG_TAG, "Deserializing client ready extra");
        Players().SetReady(connectionId);
        SpawnPlayerCharacter(connectionId, std::move(join));
    } else {
        if (developerLog)
            Log::Info(JOIN_LOG_TAG, "Not ready to deserializing client ready extra");
        _pendingJoins.emplace(connectionId, std::move(join));
    }
    co_return true;
}

// An id is taken if it is playing, held in a pending join, or selected by the host's own player.
// The last test spares the own connection, which brings that very character: a guest with the same
// id is refused even before the host's player has spawned.
bool LanRpgNetworkManager::MayJoin(ConnectionId connectionId, const PlayerCharacterData& character) const {
    const std::string id = character.Id();
    const bool isTaken =
        ServerUserHandlers()->TryGetConnectionId(id) ||
        (!IsOwnConnection(connectionId) && selectedCharacter && selectedCharacter->Id() == id) ||
        std::ranges::any_of(_pendingJoins, [&](const auto& held) { return held.second.character->Id() == id; });
    if (isTaken || id.empty() || character.CharacterName().empty()) {
        Log::Warning(JOIN_LOG_TAG, "Refused connection {}: its character {} is nameless or playing already",
                     connectionId, LoggedCharacter(character.CharacterName(), id));
        return false;
    }
    // The entity id comes from the client, so it must name an entity this game has loaded.
    if (!GameInstance::PlayerCharacterEntities.contains(character.EntityId())) {
        Log::Error(JOIN_LOG_TAG, "Cannot find player character with entity Id: {}", character.EntityId());
        return false;
    }
    return true;
}

void LanRpgNetworkManager::OnServerUpdate(const Engine::TickClock& updater) {
    BaseGameNetworkManager::OnServerUpdate(updater);
    while (IsReadyToInstantiatePlayers() && !_pendingJoins.empty()) {
        // The pair is copied out, so it survives the erase. Erasing before the spawn means that a
        // join whose spawn fails is not tried again at the next update.
        auto [connectionId, join] = _pendingJoins.front();
        _pendingJoins.erase(connectionId);
        Log::Guard(JOIN_LOG_TAG, [&] { SpawnPlayerCharacter(connectionId, std::move(join)); });
    }
}

void LanRpgNetworkManager::OnPeerDisconnected(ConnectionId connectionId, Engine::DisconnectReason reason,
                                              Engine::SocketError socketError) {
    // Dropped first, so that no later update spawns a character for a closed connection.
    _pendingJoins.erase(connectionId);
    BaseGameNetworkManager::OnPeerDisconnected(connectionId, reason, socketError);
    UnregisterPlayerCharacter(connectionId);
}

void LanRpgNetworkManager::ServerSceneChange(const std::string& sceneName) {
    // With its held join gone, a connection can send its data afresh without being taken for a
    // repeat.
    _pendingJoins.clear();
    BaseGameNetworkManager::ServerSceneChange(sceneName);
}

// A saved position counts only on the map it was saved on, and only if finite. A character saved
// on another map goes to the teleport position if one is set, otherwise to this map's start.
void LanRpgNetworkManager::PlaceOnCurrentMap(PlayerCharacterData& character) const {
    const BaseMapInfo& map = *CurrentMapInfo();
    if (character.CurrentMapName() != map.Id() || !Math::IsFinite(character.CurrentPosition())) {
        character.SetCurrentPosition(_teleportPosition.value_or(map.StartPosition()));
    }
    if (CurrentGameInstance().Is2D() || !Math::IsFinite(character.CurrentRotation())) {
        character.SetCurrentRotation({});
    }
}

void LanRpgNetworkManager::SpawnPlayerCharacter(ConnectionId connectionId, JoinData join) {
    PlayerCharacterData& character = *join.character;
    // The host's own groups decide the memberships, and null stands for none. These local pointers
    // also keep both groups alive while the spawn below uses the raw ones.
    const PartyDataPtr party = GroupWithMember(ServerPartyHandlers()->GetParties(), character.Id());
    const GuildDataPtr guild = GroupWithMember(ServerGuildHandlers()->GetGuilds(), character.Id());
    SetMemberships(character, party.get(), guild.get());
    character.SetUserId(character.Id());
    PlaceOnCurrentMap(character);
    // Only now: loading a map's world replaces all storages.
    ServerStorageHandlers()->SetStorageItems({StorageType::Player, character.Id()}, std::move(join.storageItems));

    // The condition covers both sides of the "or": the own connection gets 1 under any setting, a
    // guest gets 1 only when commands are open to everyone, and otherwise 0.
    const uint8_t userLevel =
        enableGmCommands == EnableGmCommandType::Everyone || IsOwnConnection(connectionId) ? 1 : 0;
    SpawnJoinedPlayerCharacter(
        *this, connectionId, character,
        {.userLevel = userLevel, .party = party.get(), .guild = guild.get(), .summonBuffs = join.summonBuffs});
}

} // namespace Orvane
