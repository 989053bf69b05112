#include "mmo/servers/map/MapNetworkManager.h"

#include "core/GenericUtils.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/PlayerSpawning.h"
#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerBuildingHandlers.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane::MMO {
namespace {

using UpdateType = UpdateUserCharacterMessage::UpdateType;

/// What a party or guild read answered: the group, none, or nothing known when the read failed.
template <class Group>
struct GroupRead {
    bool isKnown = false;
    std::shared_ptr<Group> group;
};

} // namespace

// Entering.

Task<bool> MapNetworkManager::DeserializeEnterGameData(ConnectionId connectionId, Engine::WireReader reader) {
    co_return co_await Admit(connectionId, reader.Read<MapEnterGameData>());
}

Task<bool> MapNetworkManager::Admit(ConnectionId connectionId, MapEnterGameData data) {
    IDatabaseClient* database = _databaseClient;
    if (!database || data.userId.empty() || data.userToken.empty() || data.selectedCharacterId.empty()) {
        co_return false;
    }
    const auto token =
        co_await database->ValidateAccessTokenAsync({.UserId = data.userId, .AccessToken = data.userToken});
    if (!token.IsDone() || !token.Response.IsPass) {
        Log::Warning(LogTag, "Refused connection {}: its login is not valid", connectionId);
        co_return false;
    }
    const auto ban = co_await database->GetUserUnbanTimeAsync({.UserId = data.userId});
    if (!ban.IsDone() || ban.Response.UnbanTime > Time::UnixSeconds()) {
        Log::Warning(LogTag, "Refused connection {}: its user is banned, or the ban cannot be read", connectionId);
        co_return false;
    }
    if (!Server().HasConnection(connectionId)) {
        co_return false;
    }
    // Its place can no longer be given to a newcomer.
    Server().MarkLoggedIn(connectionId);
    _pendingSpawns[connectionId] = {.connectionId = connectionId,
                                    .userId = data.userId,
                                    .accessToken = data.userToken,
                                    .selectCharacterId = data.selectedCharacterId};
    co_return true;
}

bool MapNetworkManager::IsWarpedIn(const PendingSpawnPlayerCharacter& pending) const {
    if (!IsInstanceMap()) {
        return true;
    }
    const auto found = _warpedInCharacters.find(pending.selectCharacterId);
    return found != _warpedInCharacters.end() && found->second == pending.userId;
}

bool MapNetworkManager::IsLetGo(const std::string& userId) const {
    if (_otherMapUsers.contains(userId)) {
        return false;
    }
    return std::ranges::none_of(_lingering, [&](const auto& entry) { return entry.second.userId == userId; });
}

Task<bool> MapNetworkManager::DeserializeClientReadyData(ConnectionId connectionId, Engine::WireReader reader) {
    const auto data = reader.Read<MapEnterGameData>();
    const auto found = _pendingSpawns.find(connectionId);
    if (found == _pendingSpawns.end() || found->second.userId != data.userId ||
        found->second.accessToken != data.userToken || found->second.selectCharacterId != data.selectedCharacterId) {
        co_return false;
    }
    const PendingSpawnPlayerCharacter pending = found->second;
    const auto isHere = [&] { return Server().HasConnection(connectionId) && _pendingSpawns.contains(connectionId); };
    // One whose player has just gone is waited for below; one who plays is not.
    const IPlayerCharacterData* present = ServerUserHandlers()->TryGetPlayerCharacterByUserId(pending.userId);
    if ((present && !_lingering.contains(present->Id())) || !_joiningUsers.insert(pending.userId).second) {
        Log::Warning(LogTag, "Refused connection {}: its user plays here already", connectionId);
        _pendingSpawns.erase(connectionId);
        co_return false;
    }
    const ScopeExit joined([this, userId = pending.userId] { _joiningUsers.erase(userId); });
    // A user who comes from another map arrives a moment before that map lets go; one who left this map waits for
    // the last save of the character.
    // Into an instance, only a character that a map server sent comes, and word of it may be a moment behind.
    // A character that lingers here ends by itself, however long the linger and its last save take.
    const double deadline = Time::UnscaledNow() + ARRIVAL_WAIT_SECONDS;
    const auto isLingering = [&] {
        return std::ranges::any_of(_lingering,
                                   [&](const auto& entry) { return entry.second.userId == pending.userId; });
    };
    co_await Engine::Until([&] {
        return !isHere() || (IsLetGo(pending.userId) && IsWarpedIn(pending)) ||
               (Time::UnscaledNow() > deadline && !isLingering());
    });
    if (isHere() && !IsWarpedIn(pending)) {
        Log::Warning(LogTag, "Refused connection {}: its character was not sent into this instance", connectionId);
        _pendingSpawns.erase(connectionId);
        KickClient(connectionId, UITextKeys::UI_ERROR_INVALID_DATA);
        co_return false;
    }
    if (!isHere() || !IsLetGo(pending.userId)) {
        Log::Warning(LogTag, "Refused connection {}: its user plays on another map", connectionId);
        _pendingSpawns.erase(connectionId);
        co_return false;
    }
    const auto read = co_await _databaseClient->ReadCharacterAsync(
        {.UserId = pending.userId, .CharacterId = pending.selectCharacterId});
    const PlayerCharacterDataPtr character = read.IsDone() ? read.Response.CharacterData : nullptr;
    if (!isHere() || !character || character->Id() != pending.selectCharacterId ||
        !GameInstance::PlayerCharacterEntities.contains(character->EntityId())) {
        Log::Warning(LogTag, "Refused connection {}: its character cannot be read", connectionId);
        _pendingSpawns.erase(connectionId);
        co_return false;
    }
    if (!IsInstanceMap() && character->CurrentMapName() != CurrentMapInfo()->Id()) {
        Log::Warning(LogTag, "Refused connection {}: its character is on map \"{}\"", connectionId,
                     character->CurrentMapName());
        _pendingSpawns.erase(connectionId);
        co_return false;
    }
    co_await Engine::Until([&] { return !isHere() || IsReadyToInstantiatePlayers(); });
    if (!isHere()) {
        co_return false;
    }
    co_await SpawnPlayerCharacter(connectionId, pending, character);
    co_return ServerUserHandlers()->TryGetPlayerCharacter(connectionId) != nullptr;
}

Task<> MapNetworkManager::SpawnPlayerCharacter(ConnectionId connectionId, PendingSpawnPlayerCharacter pending,
                                               PlayerCharacterDataPtr character) {
    IDatabaseClient& database = *_databaseClient;
    const auto level =
        co_await database.GetUserLevelAsync({.UserId = pending.userId, .AccessToken = pending.accessToken});
    const auto gold = co_await database.GetGoldAsync({.UserId = pending.userId});
    const auto cash = co_await database.GetCashAsync({.UserId = pending.userId});
    const auto buffs = co_await database.GetSummonBuffsAsync({.CharacterId = character->Id()});
    GroupRead<PartyData> party;
    if (character->PartyId() > 0) {
        if (const PartyDataPtr held = ServerPartyHandlers()->TryGetParty(character->PartyId())) {
            party = {true, held};
        } else if (const auto read = co_await database.ReadPartyAsync({.PartyId = character->PartyId()});
                   read.IsDone()) {
            party = {true, read.Response.PartyData};
        }
    }
    GroupRead<GuildData> guild;
    IServerGuildHandlers* guilds = ServerGuildHandlers();
    if (guilds && character->GuildId() > 0) {
        if (const GuildDataPtr held = guilds->TryGetGuild(character->GuildId())) {
            guild = {true, held};
        } else if (const auto read = co_await database.ReadGuildAsync({.GuildId = character->GuildId()});
                   read.IsDone()) {
            guild = {true, read.Response.GuildData};
        }
    }
    if (!Server().HasConnection(connectionId) || !_pendingSpawns.contains(connectionId) || !level.IsDone() ||
        !gold.IsDone() || !cash.IsDone()) {
        _pendingSpawns.erase(connectionId);
        co_return;
    }
    _pendingSpawns.erase(connectionId);

    // A membership is dropped only when the database says the group is gone, or the character is not in it.
    if (party.isKnown && party.group && !party.group->IsMember(character->Id())) {
        party.group = nullptr;
    }
    if (party.isKnown) {
        character->SetPartyId(party.group ? party.group->id : 0);
    }
    if (guild.isKnown && guild.group && !guild.group->IsMember(character->Id())) {
        guild.group = nullptr;
    }
    if (guild.isKnown) {
        SetMemberships(*character, party.isKnown ? party.group.get() : nullptr, guild.group.get());
        character->SetPartyId(party.isKnown && party.group ? party.group->id : character->PartyId());
    }
    character->SetUserId(pending.userId);
    character->SetUserGold(gold.Response.Gold);
    character->SetUserCash(cash.Response.Cash);
    if (IsInstanceMap()) {
        // Its saved place stays the way back.
        _instanceMapWarpingLocations[character->Id()] = {.mapName = character->CurrentMapName(),
                                                         .position = character->CurrentPosition(),
                                                         .overrideRotation = true,
                                                         .rotation = character->CurrentRotation()};
        character->SetCurrentPosition(MapInstanceWarpToPosition());
        if (MapInstanceWarpOverrideRotation()) {
            character->SetCurrentRotation(MapInstanceWarpToRotation());
        }
    }
    if (!Math::IsFinite(character->CurrentPosition())) {
        character->SetCurrentPosition(CurrentMapInfo()->StartPosition());
    }
    if (CurrentGameInstance().Is2D() || !Math::IsFinite(character->CurrentRotation())) {
        character->SetCurrentRotation({});
    }
    if (party.group) {
        ServerPartyHandlers()->SetParty(party.group->id, party.group);
    }
    if (guild.group) {
        guilds->SetGuild(guild.group->id, guild.group);
    }

    Players().SetReady(connectionId);
    const std::vector<CharacterBuffPtr> summonBuffs =
        buffs.IsDone() ? buffs.Response.SummonBuffs : std::vector<CharacterBuffPtr>{};
    BasePlayerCharacterEntity& entity = SpawnJoinedPlayerCharacter(*this, connectionId, *character,
                                                                   {.userLevel = level.Response.UserLevel,
                                                                    .party = party.group.get(),
                                                                    .guild = guild.group.get(),
                                                                    .summonBuffs = summonBuffs});
    RegisterUserId(connectionId, pending.userId);
    // A warp lets its character in once.
    _warpedInCharacters.erase(entity.Id());
    UpdateMapUser(*_clusterClient, UpdateType::Add, MapUserOf(entity));
    Log::Info(LogTag, "Character \"{}\" entered map \"{}\" on connection {}", entity.CharacterName(),
              CurrentMapInfo() ? CurrentMapInfo()->Id() : std::string(), connectionId);
}

// Leaving.

void MapNetworkManager::OnPeerDisconnected(ConnectionId connectionId, Engine::DisconnectReason reason,
                                           Engine::SocketError socketError) {
    _pendingSpawns.erase(connectionId);
    // The character stays in the world for a while after its player has gone, and is saved as it leaves; the
    // connection's other objects go with it.
    if (auto* entity =
            dynamic_cast<BasePlayerCharacterEntity*>(ServerUserHandlers()->TryGetPlayerCharacter(connectionId))) {
        entity->Identity().outlivesOwner = true;
    }
    BaseGameNetworkManager::OnPeerDisconnected(connectionId, reason, socketError);
    LetGo(connectionId);
}

void MapNetworkManager::LetGo(ConnectionId connectionId) {
    const bool isKicked = _kickedConnections.erase(connectionId) > 0;
    auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(ServerUserHandlers()->TryGetPlayerCharacter(connectionId));
    const std::optional<std::string> userId = ServerUserHandlers()->TryGetUserId(connectionId);
    if (!entity) {
        UnregisterUserId(connectionId);
        return;
    }
    if (PlayerCharacterDealingComponent* dealing = entity->Dealing()) {
        dealing->StopDealing();
    }
    if (IServerStorageHandlers* storages = ServerStorageHandlers()) {
        storages->CloseStorage(connectionId);
    }
    // A character can reach an instance only with its player, so a trip into one ends here, and what it was paid
    // with is back before the character's last save.
    if (const auto fare = _fares.find(entity->Id()); fare != _fares.end() && fare->second.isInstance) {
        GiveBackFare(entity, entity->Id());
    }
    UnregisterUserId(connectionId);
    const int delay = isKicked ? 0 : playerCharacterDespawnMillisecondsDelay;
    Log::Info(LogTag, "The player of \"{}\" {} connection {}; the character stays {} ms", entity->CharacterName(),
              isKicked ? "was put out of" : "left", connectionId, delay);
    _lingering[entity->Id()] = {.entity = entity,
                                .connectionId = connectionId,
                                .userId = userId.value_or(entity->UserId()),
                                .mapUser = MapUserOf(*entity),
                                .despawnAt = Time::UnscaledNow() + delay / 1000.0};
}

void MapNetworkManager::EndLingering() {
    for (auto& [characterId, lingering] : _lingering) {
        lingering.despawnAt = 0;
    }
    DespawnDueCharacters();
}

void MapNetworkManager::DespawnDueCharacters() {
    const double now = Time::UnscaledNow();
    std::vector<std::string> due;
    for (auto& [characterId, lingering] : _lingering) {
        if (!lingering.isLeaving && lingering.despawnAt <= now) {
            lingering.isLeaving = true;
            due.push_back(characterId);
        }
    }
    // Each removes its entry when it is done, so no entry can hold it.
    for (const std::string& characterId : due) {
        FinishLingering(characterId).TieTo(this);
    }
}

Task<> MapNetworkManager::FinishLingering(std::string characterId) {
    // A request that was under way as the player went (a storage move, a deposit) stores the character itself: the
    // last save is taken once it is done, so that it cannot undo it.
    if (!co_await MMOServerRequestHandlers::StoredRequestsEnded(characterId, WARP_REQUESTS_WAIT_SECONDS)) {
        Log::Warning(LogTag, "Character \"{}\" leaves while a request that changes it is still under way", characterId);
    }
    // A warp that began before the player went takes the character with its own save, or gives it back here.
    const bool wasWarping = _departingCharacters.contains(characterId);
    co_await Engine::Until([&] { return !_departingCharacters.contains(characterId); });
    // A trade under way is stored or refused first: a refused one puts the character back as it was before it.
    co_await Engine::Until([&] { return !MMOServerRequestHandlers::IsSavingTogether(characterId); });
    Ref<BasePlayerCharacterEntity> entity = _lingering.at(characterId).entity;
    const ConnectionId connectionId = _lingering.at(characterId).connectionId;
    PlayerCharacterDataPtr snapshot;
    SocialCharacterData social = _lingering.at(characterId).mapUser;
    UnregisterPlayerCharacter(connectionId);
    // Whatever a trip still holds for it comes back with the last save.
    GiveBackFare(entity.Get(), characterId);
    if (entity) {
        snapshot = SnapshotOf(*entity);
        social = MapUserOf(*entity);
        std::vector<CharacterBuffPtr> summonBuffs = CollectSummonBuffs(entity->Summons().Elements());
        entity->NetworkDestroy();
        // The character stays here until its last save is stored or refused: while the service is out of reach or
        // leaves the outcome unknown, however long that lasts, it is tried again, since another map server that took
        // the character now would take it as it was saved before. A refusal is asked a few times more.
        DatabaseOutcome outcome = DatabaseOutcome::Unknown;
        int refusals = 0;
        // Each try sends the same writes, which a store that took them before answers as it did then.
        const SaveIds lastSave{.save = OperationId::Make(), .buffs = OperationId::Make()};
        for (int attempt = 0; outcome != DatabaseOutcome::Done && refusals < FINAL_SAVE_ATTEMPTS; ++attempt) {
            if (attempt > 0) {
                co_await Engine::UnscaledDelay(FINAL_SAVE_RETRY_SECONDS);
            }
            if (attempt == FINAL_SAVE_ATTEMPTS) {
                Log::Warning(LogTag, "Cannot save character \"{}\" as it leaves yet", characterId);
            }
            if (_databaseClient && !_databaseClient->IsReachable()) {
                continue;
            }
            outcome = co_await SaveCharacter(snapshot, summonBuffs, lastSave);
            refusals += outcome == DatabaseOutcome::Refused;
        }
        if (outcome == DatabaseOutcome::Done) {
            Log::Info(LogTag, "Character \"{}\" was saved as it left", characterId);
        } else {
            Log::Error(LogTag, "Cannot save character \"{}\" as it leaves: the store refuses it", characterId);
        }
    } else if (wasWarping) {
        Log::Info(LogTag, "Character \"{}\" left with its warp, which saved it", characterId);
    } else {
        Log::Error(LogTag, "Character \"{}\" was gone before its last save", characterId);
    }
    _departingCharacters.erase(characterId);
    _instanceMapWarpingLocations.erase(characterId);
    if (!social.id.empty()) {
        UpdateMapUser(*_clusterClient, UpdateType::Remove, social);
    }
    _lingering.erase(characterId);
}

// Saving.

PlayerCharacterDataPtr MapNetworkManager::SnapshotOf(const BasePlayerCharacterEntity& entity) const {
    auto character = std::make_shared<PlayerCharacterData>();
    CloneTo(entity, *character);
    return character;
}

Task<DatabaseOutcome> MapNetworkManager::SaveCharacter(PlayerCharacterDataPtr character,
                                                       std::vector<CharacterBuffPtr> summonBuffs, SaveIds ids) {
    IDatabaseClient* database = _databaseClient;
    if (!database || !character) {
        co_return DatabaseOutcome::Refused;
    }
    const std::string id = character->Id();
    co_await Engine::Until(
        [&] { return !_savingCharacters.contains(id) && !MMOServerRequestHandlers::IsSavingTogether(id); });
    _savingCharacters.insert(id);
    const ScopeExit done([&] { _savingCharacters.erase(id); });
    const auto saved = co_await database->UpdateCharacterAsync(
        {.CharacterData = character, .OpId = ids.save.IsNone() ? OperationId::Make() : ids.save});
    if (!saved.IsDone()) {
        co_return saved.Outcome;
    }
    const auto buffs =
        co_await database->SetSummonBuffsAsync({.CharacterId = id,
                                                .SummonBuffs = std::move(summonBuffs),
                                                .OpId = ids.buffs.IsNone() ? OperationId::Make() : ids.buffs});
    co_return buffs.Outcome;
}

void MapNetworkManager::OnDealingExchanged(BasePlayerCharacterEntity& playerCharacterEntity,
                                           BasePlayerCharacterEntity& partner, std::function<void()> told,
                                           std::function<void()> refused) {
    // From now on until the two are stored together, every save of either waits.
    MMOServerRequestHandlers::BeginSavingTogether(playerCharacterEntity.Id());
    MMOServerRequestHandlers::BeginSavingTogether(partner.Id());
    SaveTogether(SnapshotOf(playerCharacterEntity), CollectSummonBuffs(playerCharacterEntity.Summons().Elements()),
                 SnapshotOf(partner), CollectSummonBuffs(partner.Summons().Elements()), std::move(told),
                 std::move(refused))
        .TieTo(this);
}

Task<> MapNetworkManager::SaveTogether(PlayerCharacterDataPtr character, std::vector<CharacterBuffPtr> summonBuffs,
                                       PlayerCharacterDataPtr other, std::vector<CharacterBuffPtr> otherSummonBuffs,
                                       std::function<void()> told, std::function<void()> refused) {
    const std::string id = character->Id();
    const std::string otherId = other->Id();
    const ScopeExit released([&] {
        MMOServerRequestHandlers::EndSavingTogether(id);
        MMOServerRequestHandlers::EndSavingTogether(otherId);
    });
    // The saves of either that went before this trade end first, so that neither can come after it and undo it.
    co_await Engine::Until([&] { return !_savingCharacters.contains(id) && !_savingCharacters.contains(otherId); });
    _savingCharacters.insert(id);
    _savingCharacters.insert(otherId);
    const ScopeExit done([&] {
        _savingCharacters.erase(id);
        _savingCharacters.erase(otherId);
    });
    // Tried until it is stored while the store is away or leaves the outcome unknown, however long that lasts: the two
    // have not been told of the trade before, and no save of either alone may go before it. A store that refuses it,
    // as one that does not serve the request does at once, refuses the whole trade: neither side is stored, and both
    // are put back as they were before the exchange and told that it failed, before any save of either.
    DatabaseOutcome outcome = DatabaseOutcome::Unknown;
    // Each try is the same request: a store that took an earlier one answers as it did then.
    const UpdateCharactersReq trade{
        .CharacterData = character, .OtherCharacterData = other, .OpId = OperationId::Make()};
    for (int attempt = 0; outcome == DatabaseOutcome::Unknown; ++attempt) {
        if (attempt > 0) {
            co_await Engine::UnscaledDelay(FINAL_SAVE_RETRY_SECONDS);
        }
        if (attempt == FINAL_SAVE_ATTEMPTS) {
            Log::Error(LogTag, "Cannot save the trade of characters \"{}\" and \"{}\" together yet", id, otherId);
        }
        IDatabaseClient* database = _databaseClient;
        if (!database || !database->IsReachable()) {
            continue;
        }
        const auto result = co_await database->UpdateCharactersAsync(trade);
        outcome = result.Outcome;
        if (result.IsRefused()) {
            Log::Error(LogTag,
                       "Cannot save the trade of characters \"{}\" and \"{}\" together: the store refuses it ({}), so "
                       "the trade is refused and both keep what they had",
                       id, otherId, result.Error);
        }
    }
    if (outcome != DatabaseOutcome::Done) {
        refused();
        co_return;
    }
    told();
    if (IDatabaseClient* database = _databaseClient) {
        (void)co_await database->SetSummonBuffsAsync(
            {.CharacterId = id, .SummonBuffs = std::move(summonBuffs), .OpId = OperationId::Make()});
        (void)co_await database->SetSummonBuffsAsync(
            {.CharacterId = otherId, .SummonBuffs = std::move(otherSummonBuffs), .OpId = OperationId::Make()});
    }
}

void MapNetworkManager::AutoSave() {
    for (IPlayerCharacterData* character : ServerUserHandlers()->GetPlayerCharacters()) {
        auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(character);
        // A stored request saves the character itself, and a character that lingers has no storage open to show it.
        if (!entity || !entity->IsSpawned() || _departingCharacters.contains(entity->Id()) ||
            _savingCharacters.contains(entity->Id()) || MMOServerRequestHandlers::IsServingStored(entity->Id()) ||
            MMOServerRequestHandlers::IsSavingTogether(entity->Id())) {
            continue;
        }
        const std::optional<ConnectionId> connectionId = ServerUserHandlers()->TryGetConnectionId(entity->Id());
        const IServerStorageHandlers* storages = ServerStorageHandlers();
        const std::optional<StorageId> storageId =
            connectionId && storages ? storages->TryGetOpenedStorageId(*connectionId) : std::nullopt;
        if (storageId && storages->IsStorageBusy(*storageId)) {
            // A storage move saves the character with the storage.
            continue;
        }
        SaveCharacter(SnapshotOf(*entity), CollectSummonBuffs(entity->Summons().Elements())).TieTo(this);
    }
    if (!IsInstanceMap()) {
        SaveBuildings().TieTo(this);
    }
}

Task<> MapNetworkManager::SaveBuildings() {
    IDatabaseClient* database = _databaseClient;
    if (!database || !CurrentMapInfo()) {
        co_return;
    }
    const std::string mapName = CurrentMapInfo()->Id();
    for (IBuildingSaveData* building : ServerBuildingHandlers()->GetBuildings()) {
        auto copy = std::make_shared<BuildingSaveData>();
        CloneTo(*building, *copy);
        std::vector<uint8_t> bytes = Engine::ToWireBytes(*copy);
        std::vector<uint8_t>& saved = _savedBuildings[copy->Id()];
        if (saved == bytes) {
            continue;
        }
        saved = std::move(bytes);
        database->UpdateBuildingAsync({.MapName = mapName, .BuildingData = copy, .OpId = OperationId::Make()});
    }
}

// The world's buildings.

Task<> MapNetworkManager::PreSpawnEntities() {
    IDatabaseClient* database = _databaseClient;
    if (IsInstanceMap() || !database || !CurrentMapInfo()) {
        co_return;
    }
    const std::string mapName = CurrentMapInfo()->Id();
    const auto buildings = co_await database->ReadBuildingsAsync({.MapName = mapName});
    if (!buildings.IsDone()) {
        Log::Error(LogTag, "Cannot read the buildings of map \"{}\"", mapName);
        co_return;
    }
    for (const BuildingSaveDataPtr& saveData : buildings.Response.List) {
        if (!saveData || !CreateBuildingEntity(*saveData, false)) {
            continue;
        }
        _savedBuildings[saveData->Id()] = Engine::ToWireBytes(*saveData);
        IServerStorageHandlers* storages = ServerStorageHandlers();
        if (!storages) {
            continue;
        }
        const auto items = co_await database->ReadStorageItemsAsync(
            {.StorageType = StorageType::Building, .StorageOwnerId = saveData->Id()});
        if (items.IsDone()) {
            storages->SetStorageItems({StorageType::Building, saveData->Id()}, items.Response.StorageCharacterItems);
        }
    }
}

BuildingEntity* MapNetworkManager::CreateBuildingEntity(const BuildingSaveData& saveData, bool initialize) {
    BuildingEntity* building = BaseGameNetworkManager::CreateBuildingEntity(saveData, initialize);
    if (building && initialize && !IsInstanceMap() && _databaseClient && CurrentMapInfo()) {
        auto copy = std::make_shared<BuildingSaveData>();
        CloneTo(*building, *copy);
        _savedBuildings[copy->Id()] = Engine::ToWireBytes(*copy);
        _databaseClient->CreateBuildingAsync(
            {.MapName = CurrentMapInfo()->Id(), .BuildingData = copy, .OpId = OperationId::Make()});
    }
    return building;
}

void MapNetworkManager::DestroyBuildingEntity(const std::string& id) {
    BaseGameNetworkManager::DestroyBuildingEntity(id);
    _savedBuildings.erase(id);
    if (!IsInstanceMap() && _databaseClient && CurrentMapInfo()) {
        _databaseClient->DeleteBuildingAsync(
            {.MapName = CurrentMapInfo()->Id(), .BuildingId = id, .OpId = OperationId::Make()});
    }
}

// Places.

std::string MapNetworkManager::GetCurrentMapId(const BasePlayerCharacterEntity& playerCharacterEntity) const {
    if (IsInstanceMap()) {
        const auto found = _instanceMapWarpingLocations.find(playerCharacterEntity.Id());
        return found != _instanceMapWarpingLocations.end() && !found->second.mapName.empty()
                   ? found->second.mapName
                   : playerCharacterEntity.RespawnMapName();
    }
    return BaseGameNetworkManager::GetCurrentMapId(playerCharacterEntity);
}

Vector3 MapNetworkManager::GetCurrentPosition(const BasePlayerCharacterEntity& playerCharacterEntity) const {
    if (IsInstanceMap()) {
        const auto found = _instanceMapWarpingLocations.find(playerCharacterEntity.Id());
        return found != _instanceMapWarpingLocations.end() && !found->second.mapName.empty()
                   ? found->second.position
                   : playerCharacterEntity.RespawnPosition();
    }
    return BaseGameNetworkManager::GetCurrentPosition(playerCharacterEntity);
}

// Warps.

std::string MapNetworkManager::WarpRefusalReason(const BasePlayerCharacterEntity* playerCharacterEntity) const {
    if (!IsServer()) {
        return "this is no server";
    }
    if (!playerCharacterEntity) {
        return "there is no character";
    }
    if (playerCharacterEntity->IsWarping()) {
        return "it warps already";
    }
    if (!playerCharacterEntity->IsSpawned()) {
        return "it is not spawned";
    }
    if (_lingering.contains(playerCharacterEntity->Id())) {
        // It waits here for its last save, and nobody would follow it.
        return "its player has gone";
    }
    return {};
}

void MapNetworkManager::LogWarpRefusal(const BasePlayerCharacterEntity* playerCharacterEntity, const std::string& where,
                                       const std::string& reason) const {
    const std::string name = playerCharacterEntity ? playerCharacterEntity->CharacterName() : std::string();
    // A character's colliders each touch a portal, and all but the first find it on its way already.
    if (playerCharacterEntity && playerCharacterEntity->IsWarping()) {
        Log::Info(LogTag, "Not warping \"{}\" {}: {}", name, where, reason);
    } else {
        Log::Warning(LogTag, "Cannot warp \"{}\" {}: {}", name, where, reason);
    }
}

void MapNetworkManager::WarpCharacter(BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName,
                                      Vector3 position, bool overrideRotation, Vector3 rotation) {
    BeginWarp(WarpPortalType::Default, playerCharacterEntity, mapName, position, overrideRotation, rotation, {});
}

void MapNetworkManager::WarpCharacterToInstance(BasePlayerCharacterEntity* playerCharacterEntity,
                                                const std::string& mapName, Vector3 position, bool overrideRotation,
                                                Vector3 rotation) {
    BeginWarp(WarpPortalType::EnterInstance, playerCharacterEntity, mapName, position, overrideRotation, rotation, {});
}

void MapNetworkManager::WarpPaidCharacter(WarpPortalType warpPortalType,
                                          BasePlayerCharacterEntity* playerCharacterEntity, const std::string& mapName,
                                          Vector3 position, bool overrideRotation, Vector3 rotation, Payment fare) {
    BeginWarp(warpPortalType, playerCharacterEntity, mapName, position, overrideRotation, rotation, fare);
}

UITextKeys MapNetworkManager::WarpRefusal(const BasePlayerCharacterEntity& playerCharacterEntity,
                                          const std::string& mapName, WarpPortalType warpPortalType) const {
    if (!WarpRefusalReason(&playerCharacterEntity).empty()) {
        return UITextKeys::UI_ERROR_NOT_ALLOWED;
    }
    const bool isInstance = warpPortalType == WarpPortalType::EnterInstance;
    if (!isInstance && !IsInstanceMap() && (mapName.empty() || mapName == CurrentMapInfo()->Id())) {
        return UITextKeys::NONE;
    }
    if (!GameInstance::MapInfos.contains(mapName)) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    if (!_clusterClient->IsRegistered()) {
        return UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY;
    }
    if (isInstance) {
        const PartyDataPtr party = playerCharacterEntity.PartyId() > 0
                                       ? ServerPartyHandlers()->TryGetParty(playerCharacterEntity.PartyId())
                                       : nullptr;
        return party && !party->IsLeader(playerCharacterEntity.Id())
                   ? UITextKeys::UI_ERROR_PARTY_MEMBER_CANNOT_ENTER_INSTANCE
                   : UITextKeys::NONE;
    }
    return IsMapServed(mapName) ? UITextKeys::NONE : UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY;
}

void MapNetworkManager::GiveBackFare(BasePlayerCharacterEntity* playerCharacterEntity, const std::string& characterId) {
    const auto held = _fares.find(characterId);
    if (held == _fares.end()) {
        return;
    }
    Fare fare = std::move(held->second);
    _fares.erase(held);
    if (!playerCharacterEntity) {
        GiveBackStoredFare(std::move(fare.userId), characterId, std::move(fare.payment)).TieTo(this);
        return;
    }
    fare.payment.GiveBack(*playerCharacterEntity);
    Log::Info(LogTag, "Gave \"{}\" back the fare of a trip that it did not make",
              playerCharacterEntity->CharacterName());
}

Task<> MapNetworkManager::GiveBackStoredFare(std::string userId, std::string characterId, Payment fare) {
    // Once the character's last save here is done, which would write over it, and once a player who came back has
    // its character loaded.
    co_await Engine::Until([&] {
        return !_lingering.contains(characterId) && !_savingCharacters.contains(characterId) &&
               !_joiningUsers.contains(userId);
    });
    if (auto* entity =
            dynamic_cast<BasePlayerCharacterEntity*>(ServerUserHandlers()->TryGetPlayerCharacterById(characterId))) {
        fare.GiveBack(*entity);
        Log::Info(LogTag, "Gave \"{}\" back the fare of a trip that it did not make", entity->CharacterName());
        co_return;
    }
    IDatabaseClient* database = _databaseClient;
    if (!database) {
        Log::Error(LogTag, "Cannot give character \"{}\" back the fare of a trip that it did not make", characterId);
        co_return;
    }
    _savingCharacters.insert(characterId);
    const ScopeExit done([&] { _savingCharacters.erase(characterId); });
    const auto read = co_await database->ReadCharacterAsync({.UserId = userId, .CharacterId = characterId});
    if (!read.IsDone() || !read.Response.CharacterData) {
        Log::Error(LogTag,
                   "Cannot give character \"{}\" back the fare of a trip that it did not make: it cannot be read",
                   characterId);
        co_return;
    }
    const PlayerCharacterDataPtr character = read.Response.CharacterData;
    fare.GiveBack(*character);
    // Not tried again: an update that seemed to fail may have been stored, and a second would pay twice.
    if (const auto saved =
            co_await database->UpdateCharacterAsync({.CharacterData = character, .OpId = OperationId::Make()});
        !saved.IsDone()) {
        Log::Error(LogTag,
                   "Cannot give character \"{}\" back the fare of a trip that it did not make: it cannot be saved",
                   characterId);
        co_return;
    }
    Log::Info(LogTag, "Gave the stored character \"{}\" back the fare of a trip that it did not make", characterId);
}

void MapNetworkManager::BeginWarp(WarpPortalType warpPortalType, BasePlayerCharacterEntity* playerCharacterEntity,
                                  const std::string& mapName, Vector3 position, bool overrideRotation, Vector3 rotation,
                                  const Payment& fare) {
    const bool isInstance = warpPortalType == WarpPortalType::EnterInstance;
    // A trip refused here has taken nothing from the character that it does not get back at once.
    const auto giveBack = [&] {
        if (playerCharacterEntity && !fare.IsEmpty()) {
            fare.GiveBack(*playerCharacterEntity);
            Log::Info(LogTag, "Gave \"{}\" back the fare of a trip that it cannot make",
                      playerCharacterEntity->CharacterName());
        }
    };
    if (const std::string reason = WarpRefusalReason(playerCharacterEntity); !reason.empty()) {
        LogWarpRefusal(playerCharacterEntity,
                       isInstance ? fmt::format("into an instance of map \"{}\"", mapName)
                                  : fmt::format("to map \"{}\"", mapName),
                       reason);
        giveBack();
        return;
    }
    if (!isInstance && !IsInstanceMap() && (mapName.empty() || mapName == CurrentMapInfo()->Id())) {
        const Vector3 facing = overrideRotation ? rotation : playerCharacterEntity->CurrentRotation();
        playerCharacterEntity->SetCurrentRotation(facing);
        playerCharacterEntity->Teleport(position, Math::Euler(facing), false);
        return;
    }
    if (!GameInstance::MapInfos.contains(mapName)) {
        Log::Warning(LogTag, "Cannot warp \"{}\"{}: the game has no map \"{}\"", playerCharacterEntity->CharacterName(),
                     isInstance ? " into an instance" : "", mapName);
        giveBack();
        return;
    }
    const std::string characterId = playerCharacterEntity->Id();
    // A character on its way is refused above, so no other trip holds a fare for it.
    if (!fare.IsEmpty()) {
        _fares[characterId] = {.payment = fare, .userId = playerCharacterEntity->UserId(), .isInstance = isInstance};
    }
    if (isInstance) {
        EnterNewInstance(playerCharacterEntity, mapName, position, overrideRotation, rotation).TieTo(this);
    } else {
        Warp(playerCharacterEntity, CentralServerPeerType::MapServer, mapName, mapName, position, overrideRotation,
             rotation)
            .TieTo(this);
    }
}

Task<> MapNetworkManager::Warp(Ref<BasePlayerCharacterEntity> entity, CentralServerPeerType peerType, std::string extra,
                               std::string mapName, Vector3 position, bool overrideRotation, Vector3 rotation) {
    const std::string characterId = entity->Id();
    const ConnectionId connectionId = entity->ConnectionId();
    const bool isIntoInstance = peerType == CentralServerPeerType::InstanceMapServer;
    // The place saved for a trip into an instance stays the way back, so a character whose player has gone would
    // never arrive: such a trip ends as the player goes.
    const auto isGivenUp = [&] { return isIntoInstance && _lingering.contains(characterId); };
    const auto fail = [&] {
        // Before the character may leave, so that its last save holds what it gets back.
        GiveBackFare(entity.Get(), characterId);
        _departingCharacters.erase(characterId);
        if (entity) {
            entity->SetIsWarping(false);
        }
        ServerGameMessageHandlers()->SendGameMessage(connectionId, UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY);
    };
    entity->SetIsWarping(true);
    _departingCharacters.insert(characterId);
    const auto address = co_await _clusterClient->Client().Ask(ClusterRequests::AppServerAddress,
                                                               {.peerType = peerType, .extra = extra});
    if (isGivenUp()) {
        Log::Info(LogTag, "Not warping \"{}\": its player has gone", characterId);
        fail();
        co_return;
    }
    if (!entity || !address.IsSuccess() || address.response.message != UITextKeys::NONE) {
        Log::Warning(LogTag, "Cannot warp \"{}\": no server runs \"{}\"", characterId, extra);
        if (address.code == Engine::AckResponseCode::Error && peerType == CentralServerPeerType::MapServer) {
            // It has gone since it joined.
            _servedMaps.erase(extra);
        }
        fail();
        co_return;
    }
    // A request that was under way when the warp began (a storage move, a deposit) stores the character with this
    // map: the copy that goes is taken once it is done, so that it is the last word.
    const bool isQuiet =
        co_await MMOServerRequestHandlers::StoredRequestsEnded(characterId, WARP_REQUESTS_WAIT_SECONDS);
    if (!entity || !isQuiet || isGivenUp()) {
        Log::Warning(LogTag, "Cannot warp \"{}\": a request that changes it is still under way", characterId);
        fail();
        co_return;
    }
    PlayerCharacterDataPtr snapshot = SnapshotOf(*entity);
    if (peerType == CentralServerPeerType::MapServer) {
        snapshot->SetCurrentMapName(mapName);
        snapshot->SetCurrentPosition(position);
        if (overrideRotation) {
            snapshot->SetCurrentRotation(rotation);
        }
    }
    const bool isSaved =
        co_await SaveCharacter(snapshot, CollectSummonBuffs(entity->Summons().Elements())) == DatabaseOutcome::Done;
    if (!entity || !isSaved) {
        Log::Warning(LogTag, "Cannot warp \"{}\": its save failed", characterId);
        fail();
        co_return;
    }
    if (isGivenUp()) {
        Log::Info(LogTag, "Not warping \"{}\": its player has gone", characterId);
        fail();
        co_return;
    }
    if (peerType == CentralServerPeerType::InstanceMapServer) {
        // Before the client hears where to go, so that the instance knows it when it comes.
        _clusterClient->Send(
            MMOMessageTypes::PlayerCharacterRemoved,
            PlayerCharacterRemovedMessage{.userId = entity->UserId(), .characterId = characterId, .instanceId = extra});
    }
    UpdateMapUser(*_clusterClient, UpdateType::Remove, MapUserOf(*entity));
    UnregisterPlayerCharacter(connectionId);
    UnregisterUserId(connectionId);
    entity->NetworkDestroy();
    // The trip is made, and its fare spent.
    _fares.erase(characterId);
    _departingCharacters.erase(characterId);
    _instanceMapWarpingLocations.erase(characterId);
    Server().Send(connectionId, {}, GameNetworkingConsts::Warp,
                  MMOWarpMessage{.networkAddress = address.response.peerInfo.networkAddress,
                                 .networkPort = address.response.peerInfo.networkPort});
}

Task<> MapNetworkManager::EnterNewInstance(Ref<BasePlayerCharacterEntity> leader, std::string mapName, Vector3 position,
                                           bool overrideRotation, Vector3 rotation) {
    const PartyDataPtr party = leader->PartyId() > 0 ? ServerPartyHandlers()->TryGetParty(leader->PartyId()) : nullptr;
    const ConnectionId leaderConnection = leader->ConnectionId();
    const std::string leaderId = leader->Id();
    if (party && !party->IsLeader(leader->Id())) {
        Log::Warning(LogTag, "Cannot warp \"{}\" into an instance of map \"{}\": only its party's leader may open one",
                     leader->CharacterName(), mapName);
        GiveBackFare(leader.Get(), leaderId);
        ServerGameMessageHandlers()->SendGameMessage(leaderConnection,
                                                     UITextKeys::UI_ERROR_PARTY_MEMBER_CANNOT_ENTER_INSTANCE);
        co_return;
    }
    leader->SetIsWarping(true);
    const std::string instanceId = GenericUtils::GetUniqueId();
    const auto spawned = co_await _clusterClient->Client().Ask(ClusterRequests::SpawnMap,
                                                               {.mapId = mapName,
                                                                .instanceId = instanceId,
                                                                .instanceWarpPosition = position,
                                                                .instanceWarpOverrideRotation = overrideRotation,
                                                                .instanceWarpRotation = rotation},
                                                               {.timeoutMilliseconds = mapSpawnMillisecondsTimeout});
    if (leader) {
        leader->SetIsWarping(false);
    }
    if (!leader || _lingering.contains(leaderId)) {
        // Nobody goes in without the one who opened it. What it was paid with came back as the player went.
        Log::Info(LogTag, "Not warping the party of \"{}\" into the instance of map \"{}\": its player has gone",
                  leaderId, mapName);
        GiveBackFare(leader.Get(), leaderId);
        co_return;
    }
    if (!spawned.IsSuccess() || spawned.response.message != UITextKeys::NONE) {
        Log::Warning(LogTag, "Cannot open an instance of map \"{}\"", mapName);
        GiveBackFare(leader.Get(), leaderId);
        ServerGameMessageHandlers()->SendGameMessage(leaderConnection, UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY);
        co_return;
    }
    std::vector<Ref<BasePlayerCharacterEntity>> travellers{leader};
    if (party) {
        for (const std::string& memberId : party->GetMemberIds()) {
            auto* member =
                dynamic_cast<BasePlayerCharacterEntity*>(ServerUserHandlers()->TryGetPlayerCharacterById(memberId));
            if (member && member != leader.Get() && !member->IsDead() && !_lingering.contains(memberId) &&
                CanWarpCharacter(member)) {
                travellers.emplace_back(member);
            }
        }
    }
    // Only the leader paid for the way in, and its fare stays held with its trip.
    for (const Ref<BasePlayerCharacterEntity>& traveller : travellers) {
        Warp(traveller, CentralServerPeerType::InstanceMapServer, instanceId, mapName, position, overrideRotation,
             rotation)
            .TieTo(this);
    }
}

} // namespace Orvane::MMO
