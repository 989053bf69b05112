#include "mmo/servers/map/MapNetworkManager.h"

#include "core/GenericUtils.h"
#include "engine/net/transport/UdpPortProbe.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/PlayerSpawning.h"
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

Task<> ReportFare(Task<DatabaseOutcome> given, std::string characterId) {
    if (co_await std::move(given) == DatabaseOutcome::Done) {
        Log::Info(MapNetworkManager::LogTag,
                  "Gave the stored character \"{}\" back the fare of a trip that it did not make", characterId);
    } else {
        Log::Error(MapNetworkManager::LogTag,
                   "Cannot give character \"{}\" back the fare of a trip that it did not make: the store refuses it",
                   characterId);
    }
}

} // namespace

// Entering.

Task<bool> MapNetworkManager::DeserializeEnterGameData(ConnectionId connectionId, Engine::WireReader reader) {
    co_return co_await Admit(connectionId, reader.Read<MapEnterGameData>());
}

Task<bool> MapNetworkManager::Admit(ConnectionId connectionId, MapEnterGameData data) {
    DatabaseClientRef database = _databaseClient;
    if (!database || data.userId.empty() || data.userToken.empty() || data.selectedCharacterId.empty()) {
        co_return false;
    }
    const auto token =
        co_await database.ValidateAccessTokenAsync({.UserId = data.userId, .AccessToken = data.userToken});
    if (!token.IsDone()) {
        // Nothing is known of the login: the player hears that the service is away, not that the login is bad.
        Log::Warning(LogTag, "Refused connection {}: the database service is not available to check its login",
                     connectionId);
        KickClient(connectionId, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
        co_return false;
    }
    if (!token.Response.IsPass) {
        Log::Warning(LogTag, "Refused connection {}: its login is not valid", connectionId);
        co_return false;
    }
    // A ban is read with the character, as the player becomes ready.
    if (!Server().HasConnection(connectionId)) {
        co_return false;
    }
    // Its place can no longer be given to a newcomer.
    Server().MarkLoggedIn(connectionId);
    // On an instance, a map server may have sent the character in before its player came.
    CharacterSession* session = _sessions.ExpectedOf(data.selectedCharacterId, data.userId);
    if (!session || session->connectionId) {
        session = &_sessions.Open(data.selectedCharacterId, data.userId);
    }
    session->connectionId = connectionId;
    session->pendingSpawn = PendingSpawnPlayerCharacter{.connectionId = connectionId,
                                                        .userId = data.userId,
                                                        .accessToken = data.userToken,
                                                        .selectCharacterId = data.selectedCharacterId};
    co_return true;
}

bool MapNetworkManager::IsWarpedIn(const CharacterSession& session) const {
    return !IsInstanceMap() || session.isSentIn;
}

bool MapNetworkManager::IsLetGo(const std::string& userId) const {
    if (_otherMapUsers.contains(userId)) {
        return false;
    }
    return !_sessions.Any(
        [&](const CharacterSession& session) { return session.UserId() == userId && session.isPlayerGone; });
}

void MapNetworkManager::Unexpect(CharacterSession& session) {
    if (session.isSentIn) {
        // The way in stays open for the player's next try.
        session.SetState(CharacterSessionState::Expected);
        session.connectionId.reset();
        session.pendingSpawn.reset();
        session.isJoining = false;
        return;
    }
    _sessions.Close(session);
}

Task<bool> MapNetworkManager::DeserializeClientReadyData(ConnectionId connectionId, Engine::WireReader reader) {
    const auto data = reader.Read<MapEnterGameData>();
    Ref<CharacterSession> session = _sessions.OfConnection(connectionId);
    const std::optional<PendingSpawnPlayerCharacter> pending = session ? session->pendingSpawn : std::nullopt;
    if (!session || session->GetState() != CharacterSessionState::Expected || session->isJoining || !pending ||
        pending->userId != data.userId || pending->accessToken != data.userToken ||
        pending->selectCharacterId != data.selectedCharacterId) {
        co_return false;
    }
    const std::string userId = session->UserId();
    const std::string characterId = session->CharacterId();
    const auto isHere = [&] {
        return session && session->GetState() != CharacterSessionState::Gone && Server().HasConnection(connectionId);
    };
    // One whose player has just gone is waited for below; one who plays, or whose character is being loaded, is not.
    const bool isTaken = _sessions.Any([&](const CharacterSession& other) {
        return &other != session.Get() && other.UserId() == userId &&
               (other.isJoining || (!other.isPlayerGone && other.GetState() != CharacterSessionState::Expected));
    });
    if (isTaken) {
        Log::Warning(LogTag, "Refused connection {}: its user plays here already", connectionId);
        Unexpect(*session);
        co_return false;
    }
    session->isJoining = true;
    // A user who comes from another map arrives a moment before that map lets go; one who left this map waits for
    // the last save of the character.
    // Into an instance, only a character that a map server sent comes, and word of it may be a moment behind.
    // A character that lingers here ends by itself, however long the linger and its last save take.
    const double deadline = Time::UnscaledNow() + ARRIVAL_WAIT_SECONDS;
    const auto isLingering = [&] {
        return _sessions.Any(
            [&](const CharacterSession& other) { return other.UserId() == userId && other.isPlayerGone; });
    };
    co_await Engine::Until([&] {
        return !isHere() || (IsLetGo(userId) && IsWarpedIn(*session)) ||
               (Time::UnscaledNow() > deadline && !isLingering());
    });
    if (isHere() && !IsWarpedIn(*session)) {
        Log::Warning(LogTag, "Refused connection {}: its character was not sent into this instance", connectionId);
        _sessions.Close(*session);
        KickClient(connectionId, UITextKeys::UI_ERROR_INVALID_DATA);
        co_return false;
    }
    if (!isHere() || !IsLetGo(userId)) {
        Log::Warning(LogTag, "Refused connection {}: its user plays on another map", connectionId);
        if (session) {
            Unexpect(*session);
        }
        co_return false;
    }
    // The session that the character left here is gone: this one is the character's now.
    session->SetState(CharacterSessionState::Loading);
    DatabaseClientRef database = _databaseClient;
    // Read to be played, with all that the character needs to come in, in one answer: from now on only this server's
    // writes of the character are stored.
    const auto read = database
                          ? co_await database.ReadCharacterForPlayAsync(
                                {.UserId = userId, .CharacterId = characterId, .AccessToken = pending->accessToken})
                          : DatabaseReply<CharacterForPlayResp>{};
    if (session) {
        // The login has served its turn: it is not kept.
        session->pendingSpawn.reset();
    }
    const PlayerCharacterDataPtr character = read.IsDone() ? read.Response.CharacterData : nullptr;
    if (session && read.IsDone()) {
        session->HoldFence(read.Response.Fence.Epoch);
    }
    if (isHere() && read.IsDone() && read.Response.UnbanTime > Time::UnixSeconds()) {
        Log::Warning(LogTag, "Refused connection {}: its user is banned", connectionId);
        Unexpect(*session);
        co_return false;
    }
    if (!isHere() || !character || character->Id() != characterId ||
        !GameInstance::PlayerCharacterEntities.contains(character->EntityId())) {
        Log::Warning(LogTag, "Refused connection {}: its character cannot be read", connectionId);
        if (session) {
            Unexpect(*session);
        }
        co_return false;
    }
    if (!IsInstanceMap() && character->CurrentMapName() != CurrentMapInfo()->Id()) {
        Log::Warning(LogTag, "Refused connection {}: its character is on map \"{}\"", connectionId,
                     character->CurrentMapName());
        Unexpect(*session);
        co_return false;
    }
    co_await Engine::Until([&] { return !isHere() || IsReadyToInstantiatePlayers(); });
    if (!isHere()) {
        if (session) {
            Unexpect(*session);
        }
        co_return false;
    }
    co_await SpawnPlayerCharacter(session, read.Response);
    co_return ServerUserHandlers()->TryGetPlayerCharacter(connectionId) != nullptr;
}

Task<> MapNetworkManager::SpawnPlayerCharacter(Ref<CharacterSession> session, CharacterForPlayResp read) {
    const ConnectionId connectionId = session->connectionId.value_or(0);
    const std::string userId = session->UserId();
    const PlayerCharacterDataPtr character = read.CharacterData;
    DatabaseClientRef database = _databaseClient;
    GroupRead<PartyData> party;
    if (character->PartyId() > 0) {
        if (const PartyDataPtr held = ServerPartyHandlers()->TryGetParty(character->PartyId())) {
            party = {true, held};
        } else if (database = _databaseClient; database) {
            if (const auto read = co_await database.ReadPartyAsync({.PartyId = character->PartyId()}); read.IsDone()) {
                party = {true, read.Response.PartyData};
            }
        }
    }
    GroupRead<GuildData> guild;
    IServerGuildHandlers* guilds = ServerGuildHandlers();
    if (guilds && character->GuildId() > 0) {
        if (const GuildDataPtr held = guilds->TryGetGuild(character->GuildId())) {
            guild = {true, held};
        } else if (database = _databaseClient; database) {
            if (const auto read = co_await database.ReadGuildAsync({.GuildId = character->GuildId()}); read.IsDone()) {
                guild = {true, read.Response.GuildData};
            }
        }
    }
    if (!session || !Server().HasConnection(connectionId)) {
        if (session) {
            Unexpect(*session);
        }
        co_return;
    }
    guilds = ServerGuildHandlers();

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
    character->SetUserId(userId);
    character->SetUserGold(read.Gold);
    character->SetUserCash(read.Cash);
    if (IsInstanceMap()) {
        // Its saved place stays the way back.
        session->wayBack = InstanceMapWarpingLocation{.mapName = character->CurrentMapName(),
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
    if (guild.group && guilds) {
        guilds->SetGuild(guild.group->id, guild.group);
    }

    Players().SetReady(connectionId);
    BasePlayerCharacterEntity& entity = SpawnJoinedPlayerCharacter(*this, connectionId, *character,
                                                                   {.userLevel = read.UserLevel,
                                                                    .party = party.group.get(),
                                                                    .guild = guild.group.get(),
                                                                    .summonBuffs = read.SummonBuffs});
    RegisterUserId(connectionId, userId);
    session->SetEntity(&entity);
    session->KnowSummonBuffs(read.SummonBuffs);
    session->SetState(CharacterSessionState::Playing);
    session->isJoining = false;
    // A warp lets its character in once.
    session->isSentIn = false;
    session->nextAutoSaveAt = Time::UnscaledNow() + autoSaveDuration * AutoSavePhase(entity.Id());
    UpdateMapUser(*_clusterClient, UpdateType::Add, MapUserOf(entity));
    Log::Info(LogTag, "Character \"{}\" entered map \"{}\" on connection {}", entity.CharacterName(),
              CurrentMapInfo() ? CurrentMapInfo()->Id() : std::string(), connectionId);
}

// Leaving.

void MapNetworkManager::OnPeerDisconnected(ConnectionId connectionId, Engine::DisconnectReason reason,
                                           Engine::SocketError socketError) {
    if (CharacterSession* session = _sessions.OfConnection(connectionId);
        session && session->GetState() == CharacterSessionState::Expected && !session->isJoining) {
        Unexpect(*session);
    }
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
    CharacterSession* session = _sessions.OfConnection(connectionId);
    auto* entity = dynamic_cast<BasePlayerCharacterEntity*>(ServerUserHandlers()->TryGetPlayerCharacter(connectionId));
    if (!entity || !session || session->Entity() != entity) {
        // One being loaded ends as it finds its connection gone.
        UnregisterUserId(connectionId);
        return;
    }
    const bool isKicked = session->isKicked;
    if (PlayerCharacterDealingComponent* dealing = entity->Dealing()) {
        dealing->StopDealing();
    }
    if (IServerStorageHandlers* storages = ServerStorageHandlers()) {
        storages->CloseStorage(connectionId);
    }
    // A character can reach an instance only with its player, so a trip into one ends here, and what it was paid
    // with is back before the character's last save.
    if (session->Fare() && session->IsFareForInstance()) {
        GiveBackFare(*session);
    }
    UnregisterUserId(connectionId);
    const int delay = isKicked ? 0 : playerCharacterDespawnMillisecondsDelay;
    Log::Info(LogTag, "The player of \"{}\" {} connection {}; the character stays {} ms", entity->CharacterName(),
              isKicked ? "was put out of" : "left", connectionId, delay);
    session->isPlayerGone = true;
    session->mapUser = MapUserOf(*entity);
    session->despawnAt = Time::UnscaledNow() + delay / 1000.0;
    if (session->GetState() == CharacterSessionState::Playing) {
        // One on its way lingers once its warp has failed, or leaves with it.
        session->SetState(CharacterSessionState::Lingering);
    }
}

void MapNetworkManager::EndLingering() {
    // The players still here are put out, and their characters saved as they leave with the rest: a character left
    // in the world as the server ends would keep only its last autosave.
    for (CharacterSession* session : _sessions.All()) {
        if (!session->isPlayerGone && session->connectionId && session->GetState() == CharacterSessionState::Playing) {
            session->isKicked = true;
            KickClient(*session->connectionId, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
        }
    }
    for (CharacterSession* session : _sessions.All()) {
        if (session->isPlayerGone) {
            session->despawnAt = 0;
        }
    }
    DespawnDueCharacters();
}

void MapNetworkManager::DespawnDueCharacters() {
    const double now = Time::UnscaledNow();
    for (CharacterSession* session : _sessions.All()) {
        if (session->GetState() == CharacterSessionState::Lingering && session->despawnAt <= now) {
            session->SetState(CharacterSessionState::FinalSave);
            FinishLingering(session).TieTo(this);
        }
    }
}

void MapNetworkManager::EndHeldElsewhere() {
    for (CharacterSession* session : _sessions.All()) {
        const CharacterSessionState state = session->GetState();
        if (session->IsFencedOut() && !session->IsBusy() &&
            (state == CharacterSessionState::Playing || state == CharacterSessionState::Lingering)) {
            EndHeldElsewhere(*session);
        }
    }
}

void MapNetworkManager::EndHeldElsewhere(CharacterSession& session) {
    const std::optional<ConnectionId> connectionId = session.connectionId;
    BasePlayerCharacterEntity* entity = session.Entity();
    const SocialCharacterData social = entity ? MapUserOf(*entity) : session.mapUser;
    Log::Info(LogTag, "Character \"{}\" is held by another server now: it leaves map \"{}\" unsaved",
              session.CharacterId(), CurrentMapInfo() ? CurrentMapInfo()->Id() : std::string());
    if (connectionId) {
        UnregisterPlayerCharacter(*connectionId);
        UnregisterUserId(*connectionId);
    }
    if (entity) {
        entity->NetworkDestroy();
    }
    // Nothing of the character is written from here, a fare given back neither: the server that holds it has it as
    // it was stored when it was read there.
    (void)session.TakeFare();
    if (!social.id.empty()) {
        UpdateMapUser(*_clusterClient, UpdateType::Remove, social);
    }
    const bool isPlayerHere = connectionId && !session.isPlayerGone;
    _sessions.Close(session);
    if (isPlayerHere && Server().HasConnection(*connectionId)) {
        KickClient(*connectionId, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    }
}

Task<> MapNetworkManager::FinishLingering(Ref<CharacterSession> session) {
    const std::string characterId = session->CharacterId();
    // A request that was under way as the player went (a storage move, a deposit) stores the character itself: the
    // last save is taken once it is done, so that it cannot undo it.
    if (!co_await session->RequestsEnded(WARP_REQUESTS_WAIT_SECONDS)) {
        Log::Warning(LogTag, "Character \"{}\" leaves while a request that changes it is still under way", characterId);
    }
    if (!session) {
        co_return;
    }
    Ref<BasePlayerCharacterEntity> entity = session->Entity();
    SocialCharacterData social = session->mapUser;
    UnregisterPlayerCharacter(session->connectionId.value_or(0));
    // Whatever a trip still holds for it comes back with the last save.
    GiveBackFare(*session);
    // A trade that may yet be refused and undone is stored first, so that the last save holds what it leaves.
    co_await session->Idle();
    if (!session) {
        co_return;
    }
    entity = session->Entity();
    if (entity) {
        const PlayerCharacterDataPtr snapshot = SnapshotOf(*entity);
        social = MapUserOf(*entity);
        std::vector<CharacterBuffPtr> summonBuffs = CollectSummonBuffs(entity->Summons().Elements());
        entity->NetworkDestroy();
        // The save takes its turn after what the session stores before it, a trade included. The character stays
        // here until it is stored or refused: while the service is out of reach or leaves the outcome unknown,
        // however long that lasts, it is sent again, since another map server that took the character now would take
        // it as it was saved before.
        const DatabaseOutcome outcome = co_await session->Save(snapshot, std::move(summonBuffs));
        if (outcome == DatabaseOutcome::Done) {
            Log::Info(LogTag, "Character \"{}\" was saved as it left", characterId);
        } else if (session && session->IsFencedOut()) {
            Log::Info(LogTag, "Character \"{}\" left unsaved: another server holds it now", characterId);
        } else {
            Log::Error(LogTag, "Cannot save character \"{}\" as it leaves: the store refuses it", characterId);
        }
    } else {
        Log::Error(LogTag, "Character \"{}\" was gone before its last save", characterId);
    }
    if (!session) {
        co_return;
    }
    // A fare given back to the stored character.
    co_await session->Idle();
    if (!session) {
        co_return;
    }
    if (!social.id.empty()) {
        UpdateMapUser(*_clusterClient, UpdateType::Remove, social);
    }
    _sessions.Close(*session);
}

// Saving.

PlayerCharacterDataPtr MapNetworkManager::SnapshotOf(const BasePlayerCharacterEntity& entity) const {
    auto character = std::make_shared<PlayerCharacterData>();
    CloneTo(entity, *character);
    return character;
}

double MapNetworkManager::AutoSavePhase(const std::string& characterId) {
    // The same for a character each time, and spread evenly over the characters of a map.
    constexpr size_t STEPS = 1024;
    return static_cast<double>(std::hash<std::string>{}(characterId) % STEPS + 1) / STEPS;
}

void MapNetworkManager::OnDealingExchanged(BasePlayerCharacterEntity& playerCharacterEntity,
                                           BasePlayerCharacterEntity& partner, std::function<void()> told,
                                           std::function<void()> refused) {
    CharacterSession* one = _sessions.OfCharacter(playerCharacterEntity.Id());
    CharacterSession* other = _sessions.OfCharacter(partner.Id());
    if (!one || !other || one == other) {
        Log::Error(LogTag, "Cannot save the trade of characters \"{}\" and \"{}\": one of them is not held here",
                   playerCharacterEntity.Id(), partner.Id());
        refused();
        return;
    }
    // The operation holds both sessions' queues: every save of either from now on waits for it.
    SaveTogether(one, other, SnapshotOf(playerCharacterEntity), SnapshotOf(partner), std::move(told),
                 std::move(refused))
        .TieTo(this);
}

Task<> MapNetworkManager::SaveTogether(Ref<CharacterSession> one, Ref<CharacterSession> other,
                                       PlayerCharacterDataPtr character, PlayerCharacterDataPtr otherCharacter,
                                       std::function<void()> told, std::function<void()> refused) {
    const std::string id = character->Id();
    const std::string otherId = otherCharacter->Id();
    // Sent again while the store is away or leaves the outcome unknown, however long that lasts: the two have not
    // been told of the trade before, and no save of either alone may go before it. A store that refuses it, as one
    // that does not serve the request does at once, refuses the whole trade: neither side is stored, and both are put
    // back as they were before the exchange and told that it failed, before any save of either.
    const DatabaseOutcome outcome = co_await CharacterSession::SubmitTogether(
        *one, *other, fmt::format("save the trade of characters \"{}\" and \"{}\" together", id, otherId),
        [one, other, character, otherCharacter] {
            // Under each one's fence, taken as the trade's save begins.
            return std::vector{StepOf(UpdateCharactersReq{.CharacterData = character,
                                                          .OtherCharacterData = otherCharacter,
                                                          .Fence = one ? one->NextFence() : CharacterFence{},
                                                          .OtherFence = other ? other->NextFence() : CharacterFence{},
                                                          .OpId = OperationId::Make()},
                                      &IDatabaseClient::UpdateCharactersAsync)};
        });
    if (outcome != DatabaseOutcome::Done) {
        Log::Error(LogTag,
                   "Cannot save the trade of characters \"{}\" and \"{}\" together: the store refuses it, so the trade "
                   "is refused and both keep what they had",
                   id, otherId);
        refused();
        co_return;
    }
    told();
    // Their summons' buffs, after the trade and before any later save of either.
    for (const Ref<CharacterSession>& session : {one, other}) {
        BasePlayerCharacterEntity* entity = session ? session->Entity() : nullptr;
        if (entity) {
            session
                ->Submit(
                    fmt::format("save the summons' buffs of character \"{}\"", entity->Id()),
                    [id = entity->Id(), buffs = CollectSummonBuffs(entity->Summons().Elements())] {
                        return std::vector{StepOf(
                            SetSummonBuffsReq{.CharacterId = id, .SummonBuffs = buffs, .OpId = OperationId::Make()},
                            &IDatabaseClient::SetSummonBuffsAsync)};
                    })
                .TieTo(this);
        }
    }
}

void MapNetworkManager::AutoSave(double now) {
    const IServerStorageHandlers* storages = ServerStorageHandlers();
    for (CharacterSession* session : _sessions.All()) {
        const CharacterSessionState state = session->GetState();
        if ((state != CharacterSessionState::Playing && state != CharacterSessionState::Lingering) ||
            now < session->nextAutoSaveAt) {
            continue;
        }
        // Its turn comes again a whole interval later, so that the saves of a map stay spread.
        session->nextAutoSaveAt += autoSaveDuration;
        if (session->nextAutoSaveAt <= now) {
            session->nextAutoSaveAt = now + autoSaveDuration;
        }
        BasePlayerCharacterEntity* entity = session->Entity();
        // A stored request saves the character itself, and a character that lingers has no storage open to show it.
        if (!entity || !entity->IsSpawned() || session->IsServingRequest()) {
            continue;
        }
        const std::optional<StorageId> storageId = session->connectionId && !session->isPlayerGone && storages
                                                       ? storages->TryGetOpenedStorageId(*session->connectionId)
                                                       : std::nullopt;
        if (storageId && storages->IsStorageBusy(*storageId)) {
            // A storage move saves the character with the storage.
            continue;
        }
        session->AutoSave(SnapshotOf(*entity), CollectSummonBuffs(entity->Summons().Elements()));
    }
}

// The world's buildings.

Task<> MapNetworkManager::PreSpawnEntities() {
    const DatabaseClientRef database = _databaseClient;
    if (IsInstanceMap() || !database || !CurrentMapInfo()) {
        co_return;
    }
    const std::string mapName = CurrentMapInfo()->Id();
    const auto buildings = co_await database.ReadBuildingsAsync({.MapName = mapName});
    if (!buildings.IsDone()) {
        Log::Error(LogTag, "Cannot read the buildings of map \"{}\"", mapName);
        co_return;
    }
    for (const BuildingSaveDataPtr& saveData : buildings.Response.List) {
        if (!saveData) {
            continue;
        }
        // Known as stored before it stands, so that standing it does not create it again.
        _buildingSaves.Stored(*saveData);
        if (!CreateBuildingEntity(*saveData, false)) {
            _buildingSaves.Forget(saveData->Id());
            continue;
        }
        IServerStorageHandlers* storages = ServerStorageHandlers();
        if (!storages) {
            continue;
        }
        const auto items = co_await database.ReadStorageItemsAsync(
            {.StorageType = StorageType::Building, .StorageOwnerId = saveData->Id()});
        if (items.IsDone()) {
            storages->SetStorageItems({StorageType::Building, saveData->Id()}, items.Response.StorageCharacterItems);
        }
    }
}

BuildingEntity* MapNetworkManager::CreateBuildingEntity(const BuildingSaveData& saveData, bool initialize) {
    BuildingEntity* building = BaseGameNetworkManager::CreateBuildingEntity(saveData, initialize);
    // A building placed by a player and one restored from the store come the same way: what is known to be stored
    // tells them apart.
    if (building && !IsInstanceMap() && _databaseClient && CurrentMapInfo()) {
        BuildingSaveData copy;
        CloneTo(*building, copy);
        _buildingSaves.Create(CurrentMapInfo()->Id(), copy);
    }
    return building;
}

void MapNetworkManager::DestroyBuildingEntity(const std::string& id) {
    BaseGameNetworkManager::DestroyBuildingEntity(id);
    if (!IsInstanceMap() && CurrentMapInfo()) {
        _buildingSaves.Delete(CurrentMapInfo()->Id(), id);
    }
}

void MapNetworkManager::SaveBuildings() {
    if (IsInstanceMap() || !_databaseClient || !CurrentMapInfo() || !ServerBuildingHandlers()) {
        return;
    }
    _buildingSaves.SaveChanged(CurrentMapInfo()->Id(), ServerBuildingHandlers()->GetBuildings());
}

// Places.

std::string MapNetworkManager::GetCurrentMapId(const BasePlayerCharacterEntity& playerCharacterEntity) const {
    if (IsInstanceMap()) {
        const CharacterSession* session = _sessions.OfCharacter(playerCharacterEntity.Id());
        return session && session->wayBack && !session->wayBack->mapName.empty()
                   ? session->wayBack->mapName
                   : playerCharacterEntity.RespawnMapName();
    }
    return BaseGameNetworkManager::GetCurrentMapId(playerCharacterEntity);
}

Vector3 MapNetworkManager::GetCurrentPosition(const BasePlayerCharacterEntity& playerCharacterEntity) const {
    if (IsInstanceMap()) {
        const CharacterSession* session = _sessions.OfCharacter(playerCharacterEntity.Id());
        return session && session->wayBack && !session->wayBack->mapName.empty()
                   ? session->wayBack->position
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
    const CharacterSession* session = _sessions.OfCharacter(playerCharacterEntity->Id());
    if (!session) {
        return "it is not held here";
    }
    if (session->isPlayerGone) {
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

void MapNetworkManager::GiveBackFare(CharacterSession& session) {
    std::optional<Payment> fare = session.TakeFare();
    if (!fare) {
        return;
    }
    if (BasePlayerCharacterEntity* entity = session.Entity(); entity && entity->IsSpawned()) {
        fare->GiveBack(*entity);
        Log::Info(LogTag, "Gave \"{}\" back the fare of a trip that it did not make", entity->CharacterName());
        return;
    }
    // The entity has gone with its last save: the stored character gets it, in the session's turn after that save.
    // Read once, and its update sent again as it is while its outcome is unknown, so that it is paid back once.
    const std::string characterId = session.CharacterId();
    auto update = std::make_shared<std::optional<UpdateCharacterReq>>();
    const auto store = [update](IDatabaseClient& database) {
        return OutcomeOf(database.UpdateCharacterAsync(**update));
    };
    ReportFare(session.SubmitFenced(fmt::format("give character \"{}\" back its fare", characterId),
                                    [self = Ref<CharacterSession>(&session), userId = session.UserId(), characterId,
                                     update, store, fare = std::move(*fare)] {
                                        const CharacterFence fence = self ? self->NextFence() : CharacterFence{};
                                        const DatabaseStep read = [userId, characterId, update, fare,
                                                                   fence](IDatabaseClient& database) {
                                            return ReadForFare(database, {.UserId = userId, .CharacterId = characterId},
                                                               update, fare, fence);
                                        };
                                        return std::vector<DatabaseStep>{read, store};
                                    }),
               characterId)
        .TieTo(this);
}

Task<DatabaseOutcome> MapNetworkManager::ReadForFare(IDatabaseClient& database, ReadCharacterReq request,
                                                     std::shared_ptr<std::optional<UpdateCharacterReq>> update,
                                                     Payment fare, CharacterFence fence) {
    const auto read = co_await database.ReadCharacterAsync(std::move(request));
    if (!read.IsDone()) {
        co_return read.Outcome;
    }
    if (!read.Response.CharacterData) {
        co_return DatabaseOutcome::Refused;
    }
    const PlayerCharacterDataPtr character = read.Response.CharacterData;
    fare.GiveBack(*character);
    *update = UpdateCharacterReq{.CharacterData = character, .Fence = fence, .OpId = OperationId::Make()};
    co_return DatabaseOutcome::Done;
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
    // A character on its way is refused above, so no other trip holds a fare for it; one that is held here has a
    // session.
    if (!fare.IsEmpty()) {
        _sessions.OfCharacter(playerCharacterEntity->Id())->HoldFare(fare, isInstance);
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
    Ref<CharacterSession> session = _sessions.OfCharacter(characterId);
    if (!session || session->Entity() != entity.Get()) {
        Log::Warning(LogTag, "Cannot warp \"{}\": it is not held here", characterId);
        co_return;
    }
    // The place saved for a trip into an instance stays the way back, so a character whose player has gone would
    // never arrive: such a trip ends as the player goes.
    const auto isGivenUp = [&] { return isIntoInstance && session && session->isPlayerGone; };
    const auto fail = [&] {
        if (!session) {
            return;
        }
        // Before the character may leave, so that its last save holds what it gets back.
        GiveBackFare(*session);
        session->SetState(session->isPlayerGone ? CharacterSessionState::Lingering : CharacterSessionState::Playing);
        ServerGameMessageHandlers()->SendGameMessage(connectionId, UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY);
    };
    session->SetState(CharacterSessionState::Moving);
    // The central server has told where every map's server is; only a new instance's is asked for.
    std::optional<CentralServerPeerInfo> destination;
    if (const auto served = _servedMaps.find(extra);
        peerType == CentralServerPeerType::MapServer && served != _servedMaps.end()) {
        destination = served->second;
    } else {
        const auto address = co_await _clusterClient->Client().Ask(ClusterRequests::AppServerAddress,
                                                                   {.peerType = peerType, .extra = extra});
        if (address.IsSuccess() && address.response.message == UITextKeys::NONE) {
            destination = address.response.peerInfo;
        }
    }
    if (isGivenUp()) {
        Log::Info(LogTag, "Not warping \"{}\": its player has gone", characterId);
        fail();
        co_return;
    }
    if (!entity || !session || !destination) {
        Log::Warning(LogTag, "Cannot warp \"{}\": no server runs \"{}\"", characterId, extra);
        fail();
        co_return;
    }
    // A server that has died is still named by the central server until it misses it, so its port is asked whether
    // anything still has it; the answer comes while the character is readied and saved.
    Engine::UdpPortProbe probe = useWebSocket
                                     ? Engine::UdpPortProbe()
                                     : Engine::UdpPortProbe(destination->networkAddress, destination->networkPort);
    const auto isDestinationGone = [&] {
        if (!probe.IsRefused())
            return false;
        Log::Warning(LogTag, "Cannot warp \"{}\": nothing serves \"{}\" at {}:{} any more", characterId, extra,
                     destination->networkAddress, destination->networkPort);
        return true;
    };
    // A request that was under way when the warp began (a storage move, a deposit) stores the character with this
    // map: the copy that goes is taken once it is done, so that it is the last word.
    const bool isQuiet = co_await session->RequestsEnded(WARP_REQUESTS_WAIT_SECONDS);
    if (!entity || !session || !isQuiet || isGivenUp()) {
        Log::Warning(LogTag, "Cannot warp \"{}\": a request that changes it is still under way", characterId);
        fail();
        co_return;
    }
    // What the session stores before (a trade that may yet be refused and undone) ends first: the copy that goes is
    // taken after it, so that neither side of a refused trade takes away what the other gets back.
    co_await session->Idle();
    if (!entity || !session || isGivenUp()) {
        Log::Warning(LogTag, "Cannot warp \"{}\": it changed while what it stores before was stored", characterId);
        fail();
        co_return;
    }
    if (isDestinationGone()) {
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
    // In the session's turn, after everything that it stores before: the character leaves with its queue empty.
    const bool isSaved =
        co_await session->Save(snapshot, CollectSummonBuffs(entity->Summons().Elements())) == DatabaseOutcome::Done;
    if (session && session->IsFencedOut()) {
        // Its player plays it elsewhere: it goes nowhere from here.
        Log::Info(LogTag, "Not warping \"{}\": another server holds it now", characterId);
        co_await session->Idle();
        if (session) {
            EndHeldElsewhere(*session);
        }
        co_return;
    }
    if (!entity || !session || !isSaved) {
        Log::Warning(LogTag, "Cannot warp \"{}\": its save failed", characterId);
        fail();
        co_return;
    }
    if (isGivenUp()) {
        Log::Info(LogTag, "Not warping \"{}\": its player has gone", characterId);
        fail();
        co_return;
    }
    // Saved for the other map, it plays on here, and its next save puts it back where it stands.
    if (isDestinationGone()) {
        fail();
        co_return;
    }
    if (peerType == CentralServerPeerType::InstanceMapServer) {
        // Before the client hears where to go, so that the instance knows it when it comes.
        _clusterClient->Send(
            MMOMessageTypes::PlayerCharacterRemoved,
            PlayerCharacterRemovedMessage{.userId = entity->UserId(), .characterId = characterId, .instanceId = extra});
    }
    if (session->isPlayerGone) {
        Log::Info(LogTag, "Character \"{}\" left with its warp, which saved it", characterId);
    }
    UpdateMapUser(*_clusterClient, UpdateType::Remove, MapUserOf(*entity));
    UnregisterPlayerCharacter(connectionId);
    UnregisterUserId(connectionId);
    entity->NetworkDestroy();
    // The trip is made, and its fare spent.
    (void)session->TakeFare();
    Server().Send(
        connectionId, {}, GameNetworkingConsts::Warp,
        MMOWarpMessage{.networkAddress = destination->networkAddress, .networkPort = destination->networkPort});
    // Nothing is queued after the save of a character on its way, but whatever is runs before the session is gone.
    co_await session->Idle();
    if (session) {
        _sessions.Close(*session);
    }
}

Task<> MapNetworkManager::EnterNewInstance(Ref<BasePlayerCharacterEntity> leader, std::string mapName, Vector3 position,
                                           bool overrideRotation, Vector3 rotation) {
    const PartyDataPtr party = leader->PartyId() > 0 ? ServerPartyHandlers()->TryGetParty(leader->PartyId()) : nullptr;
    const ConnectionId leaderConnection = leader->ConnectionId();
    const std::string leaderId = leader->Id();
    if (party && !party->IsLeader(leader->Id())) {
        Log::Warning(LogTag, "Cannot warp \"{}\" into an instance of map \"{}\": only its party's leader may open one",
                     leader->CharacterName(), mapName);
        if (CharacterSession* session = _sessions.OfCharacter(leaderId)) {
            GiveBackFare(*session);
        }
        ServerGameMessageHandlers()->SendGameMessage(leaderConnection,
                                                     UITextKeys::UI_ERROR_PARTY_MEMBER_CANNOT_ENTER_INSTANCE);
        co_return;
    }
    Ref<CharacterSession> session = _sessions.OfCharacter(leaderId);
    if (!session) {
        co_return;
    }
    session->SetState(CharacterSessionState::Moving);
    const std::string instanceId = GenericUtils::GetUniqueId();
    const auto spawned = co_await _clusterClient->Client().Ask(ClusterRequests::SpawnMap,
                                                               {.mapId = mapName,
                                                                .instanceId = instanceId,
                                                                .instanceWarpPosition = position,
                                                                .instanceWarpOverrideRotation = overrideRotation,
                                                                .instanceWarpRotation = rotation},
                                                               {.timeoutMilliseconds = mapSpawnMillisecondsTimeout});
    if (!session) {
        co_return;
    }
    session->SetState(session->isPlayerGone ? CharacterSessionState::Lingering : CharacterSessionState::Playing);
    if (!leader || session->isPlayerGone) {
        // Nobody goes in without the one who opened it. What it was paid with came back as the player went.
        Log::Info(LogTag, "Not warping the party of \"{}\" into the instance of map \"{}\": its player has gone",
                  leaderId, mapName);
        GiveBackFare(*session);
        co_return;
    }
    if (!spawned.IsSuccess() || spawned.response.message != UITextKeys::NONE) {
        Log::Warning(LogTag, "Cannot open an instance of map \"{}\"", mapName);
        GiveBackFare(*session);
        ServerGameMessageHandlers()->SendGameMessage(leaderConnection, UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY);
        co_return;
    }
    std::vector<Ref<BasePlayerCharacterEntity>> travellers{leader};
    if (party) {
        for (const std::string& memberId : party->GetMemberIds()) {
            auto* member =
                dynamic_cast<BasePlayerCharacterEntity*>(ServerUserHandlers()->TryGetPlayerCharacterById(memberId));
            const CharacterSession* memberSession = _sessions.OfCharacter(memberId);
            if (member && member != leader.Get() && !member->IsDead() && memberSession &&
                !memberSession->isPlayerGone && CanWarpCharacter(member)) {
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
