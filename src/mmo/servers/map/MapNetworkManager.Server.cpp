#include "mmo/servers/map/MapNetworkManager.h"

#include "core/logging/LoggedNames.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/PlayerSpawning.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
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
    using Step = WarpFigures::Step;
    const WarpFigures::Mark began = _warpFigures.Now();
    DatabaseClientRef database = _databaseClient;
    if (!database || data.userId.empty() || data.userToken.empty() || data.selectedCharacterId.empty()) {
        co_return false;
    }
    const auto token =
        co_await database.ValidateAccessTokenAsync({.UserId = data.userId, .AccessToken = data.userToken});
    _warpFigures.Add(Step::ArriveToken, began);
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
    if (!session || session->Connection()) {
        session = &_sessions.Open(data.selectedCharacterId, data.userId);
    }
    session->Expect(connectionId, {.connectionId = connectionId,
                                   .userId = data.userId,
                                   .accessToken = data.userToken,
                                   .selectCharacterId = data.selectedCharacterId});
    session->MarkEntered(began, _warpFigures.Now());
    // Nothing else holds the user, as when its player has just warped here from another map: its character is read
    // for play now, while the player gets ready, rather than after.
    const bool isAlone = !_sessions.Any(
        [&](const CharacterSession& other) { return &other != session && other.UserId() == data.userId; });
    if (isAlone && IsLetGo(data.userId) && IsWarpedIn(*session)) {
        session->BeginReadForPlay(database.ReadCharacterForPlayAsync(
            {.UserId = data.userId, .CharacterId = data.selectedCharacterId, .AccessToken = data.userToken}));
    }
    co_return true;
}

bool MapNetworkManager::IsWarpedIn(const CharacterSession& session) const {
    return !IsInstanceMap() || session.IsSentIn();
}

bool MapNetworkManager::IsLetGo(const std::string& userId) const {
    if (_otherMapUsers.contains(userId)) {
        return false;
    }
    return !_sessions.Any(
        [&](const CharacterSession& session) { return session.UserId() == userId && session.IsPlayerGone(); });
}

void MapNetworkManager::Unexpect(CharacterSession& session) {
    if (session.IsSentIn()) {
        session.ExpectAgain();
        return;
    }
    _sessions.Close(session);
}

Task<bool> MapNetworkManager::DeserializeClientReadyData(ConnectionId connectionId, Engine::WireReader reader) {
    const auto data = reader.Read<MapEnterGameData>();
    Ref<CharacterSession> session = _sessions.OfConnection(connectionId);
    const std::optional<PendingSpawnPlayerCharacter> pending = session ? session->PendingSpawn() : std::nullopt;
    std::optional<Task<DatabaseApiResultOf<CharacterForPlayResp>>> readBegun =
        session ? session->TakeReadForPlay() : std::nullopt;
    if (!session || session->GetState() != CharacterSessionState::Expected || session->IsJoining() || !pending ||
        pending->userId != data.userId || pending->accessToken != data.userToken ||
        pending->selectCharacterId != data.selectedCharacterId) {
        co_return false;
    }
    using Step = WarpFigures::Step;
    const WarpFigures::Mark began = _warpFigures.Now();
    const WarpFigures::Mark enteringSince = session->EnteringSince();
    _warpFigures.Add(Step::ArriveBetween, session->EnteredAt());
    const std::string userId = session->UserId();
    const std::string characterId = session->CharacterId();
    const auto isHere = [&] {
        return session && session->GetState() != CharacterSessionState::Gone && Server().HasConnection(connectionId);
    };
    // One whose player has just gone is waited for below; one who plays, or whose character is being loaded, is not.
    const bool isTaken = _sessions.Any([&](const CharacterSession& other) {
        return &other != session.Get() && other.UserId() == userId &&
               (other.IsJoining() || (!other.IsPlayerGone() && other.GetState() != CharacterSessionState::Expected));
    });
    if (isTaken) {
        Log::Warning(LogTag, "Refused connection {}: its user plays here already", connectionId);
        Unexpect(*session);
        co_return false;
    }
    session->BeginJoining();
    // A user who comes from another map arrives a moment before that map lets go; one who left this map waits for
    // the last save of the character.
    // Into an instance, only a character that a map server sent comes, and word of it may be a moment behind.
    // A character that lingers here ends by itself, however long the linger and its last save take.
    const double deadline = Time::UnscaledNow() + ARRIVAL_WAIT_SECONDS;
    const auto isLingering = [&] {
        return _sessions.Any(
            [&](const CharacterSession& other) { return other.UserId() == userId && other.IsPlayerGone(); });
    };
    co_await Engine::Until([&] {
        return !isHere() || (IsLetGo(userId) && IsWarpedIn(*session)) ||
               (Time::UnscaledNow() > deadline && !isLingering());
    });
    if (isHere() && !IsWarpedIn(*session)) {
        Log::Warning(LogTag, "Refused connection {}: its character {} was not sent into this instance", connectionId,
                     session->LoggedName());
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
    _warpFigures.Add(Step::ArriveLetGo, began);
    // The session that the character left here is gone: this one is the character's now.
    session->BeginLoading();
    const WarpFigures::Mark reading = _warpFigures.Now();
    DatabaseClientRef database = _databaseClient;
    // Read to be played, with all that the character needs to come in, in one answer: from now on only this server's
    // writes of the character are stored.
    DatabaseApiResultOf<CharacterForPlayResp> read;
    if (readBegun) {
        read = co_await *readBegun;
    } else if (database) {
        read = co_await database.ReadCharacterForPlayAsync(
            {.UserId = userId, .CharacterId = characterId, .AccessToken = pending->accessToken});
    }
    _warpFigures.Add(Step::ArriveRead, reading);
    const WarpFigures::Mark wasRead = _warpFigures.Now();
    if (session) {
        session->EndLogin();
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
        Log::Warning(LogTag, "Refused connection {}: its character {} cannot be read", connectionId,
                     LoggedCharacter({}, characterId));
        if (session) {
            Unexpect(*session);
        }
        co_return false;
    }
    if (!IsInstanceMap() && character->CurrentMapName() != CurrentMapInfo()->Id()) {
        Log::Warning(LogTag, "Refused connection {}: its character {} is on map \"{}\"", connectionId,
                     LoggedCharacter(character->CharacterName(), characterId), character->CurrentMapName());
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
    const bool isSpawned = ServerUserHandlers()->TryGetPlayerCharacter(connectionId) != nullptr;
    if (isSpawned) {
        _warpFigures.Add(Step::ArriveSpawn, wasRead);
        _warpFigures.Add(Step::Arrive, enteringSince);
    }
    co_return isSpawned;
}

Task<> MapNetworkManager::SpawnPlayerCharacter(Ref<CharacterSession> session, CharacterForPlayResp read) {
    const ConnectionId connectionId = session->Connection().value_or(0);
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
        session->KeepWayBack({.mapName = character->CurrentMapName(),
                              .position = character->CurrentPosition(),
                              .overrideRotation = true,
                              .rotation = character->CurrentRotation()});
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
    session->KnowSummonBuffs(read.SummonBuffs);
    session->StartPlaying(&entity);
    session->ScheduleAutoSave(Time::UnscaledNow() + autoSaveDuration * AutoSavePhase(entity.Id()));
    UpdateMapUser(*_clusterClient, UpdateType::Add, MapUserOf(entity));
    Log::Info(LogTag, "Character {} entered map \"{}\" on connection {}", session->LoggedName(),
              CurrentMapInfo() ? CurrentMapInfo()->Id() : std::string(), connectionId);
}

// Leaving.

void MapNetworkManager::OnPeerDisconnected(ConnectionId connectionId, Engine::DisconnectReason reason,
                                           Engine::SocketError socketError) {
    if (CharacterSession* session = _sessions.OfConnection(connectionId);
        session && session->GetState() == CharacterSessionState::Expected && !session->IsJoining()) {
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
    const bool isKicked = session->IsKicked();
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
    Log::Info(LogTag, "The player of character {} {} connection {}; the character stays {} ms", session->LoggedName(),
              isKicked ? "was put out of" : "left", connectionId, delay);
    session->PlayerLeft(delay / 1000.0, MapUserOf(*entity));
}

void MapNetworkManager::EndLingering() {
    // The players still here are put out, and their characters saved as they leave with the rest: a character left
    // in the world as the server ends would keep only its last autosave. One on its way to another map leaves with
    // its trip's save.
    for (CharacterSession* session : _sessions.All()) {
        const CharacterSessionState state = session->GetState();
        if (!session->IsPlayerGone() && session->Connection() &&
            (state == CharacterSessionState::Playing || state == CharacterSessionState::Moving)) {
            session->Kick();
        }
    }
    // Every player hears the same reason, those still on their way in too, whose characters are not in play yet.
    for (const ConnectionId connectionId : Server().ConnectionIds()) {
        KickClient(connectionId, UITextKeys::UI_ERROR_SERVICE_NOT_AVAILABLE);
    }
    for (CharacterSession* session : _sessions.All()) {
        session->EndLingerNow();
    }
    DespawnDueCharacters();
}

void MapNetworkManager::DespawnDueCharacters() {
    const double now = Time::UnscaledNow();
    for (CharacterSession* session : _sessions.All()) {
        // A character whose trade waits to be stored stays until it is kept or undone on both sides.
        if (session->IsDueToDespawn(now) && !session->AreHoldingsBeingStored()) {
            session->BeginFinalSave();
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
    const std::optional<ConnectionId> connectionId = session.Connection();
    BasePlayerCharacterEntity* entity = session.Entity();
    const SocialCharacterData social = entity ? MapUserOf(*entity) : session.MapUser();
    Log::Info(LogTag, "Character {} is held by another server now: it leaves map \"{}\" unsaved", session.LoggedName(),
              CurrentMapInfo() ? CurrentMapInfo()->Id() : std::string());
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
    const bool isPlayerHere = connectionId && !session.IsPlayerGone();
    _sessions.Close(session);
    if (isPlayerHere && Server().HasConnection(*connectionId)) {
        KickClient(*connectionId, UITextKeys::UI_ERROR_ACCOUNT_LOGGED_IN_BY_OTHER);
    }
}

Task<> MapNetworkManager::FinishLingering(Ref<CharacterSession> session) {
    const std::string character = session->LoggedName();
    // A request that was under way as the player went (a storage move, a deposit) stores the character itself: the
    // last save is taken once it is done, so that it cannot undo it.
    if (!co_await session->RequestsEnded(WARP_REQUESTS_WAIT_SECONDS)) {
        Log::Warning(LogTag, "Character {} leaves while a request that changes it is still under way", character);
    }
    if (!session) {
        co_return;
    }
    Ref<BasePlayerCharacterEntity> entity = session->Entity();
    SocialCharacterData social = session->MapUser();
    UnregisterPlayerCharacter(session->Connection().value_or(0));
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
            Log::Info(LogTag, "Character {} was saved as it left", character);
        } else if (session && session->IsFencedOut()) {
            Log::Info(LogTag, "Character {} left unsaved: another server holds it now", character);
        } else {
            Log::Error(LogTag, "Cannot save character {} as it leaves: the store refuses it", character);
        }
    } else {
        Log::Error(LogTag, "Character {} was gone before its last save", character);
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

} // namespace Orvane::MMO
