#include "mmo/servers/map/MapNetworkManager.h"

#include "core/GenericUtils.h"
#include "core/logging/LoggedNames.h"
#include "engine/net/transport/UdpPortProbe.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/PlayerSpawning.h"
#include "network/handlers/IServerGameMessageHandlers.h"
#include "network/handlers/IServerPartyHandlers.h"
#include "network/handlers/IServerUserHandlers.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO {
namespace {

using UpdateType = UpdateUserCharacterMessage::UpdateType;

Task<> ReportFare(Task<DatabaseOutcome> given, std::string character) {
    if (co_await std::move(given) == DatabaseOutcome::Done) {
        Log::Info(MapNetworkManager::LogTag,
                  "Gave the stored character {} back the fare of a trip that it did not make", character);
    } else {
        Log::Error(MapNetworkManager::LogTag,
                   "Cannot give character {} back the fare of a trip that it did not make: the store refuses it",
                   character);
    }
}

} // namespace

// Places.

std::string MapNetworkManager::GetCurrentMapId(const BasePlayerCharacterEntity& playerCharacterEntity) const {
    if (IsInstanceMap()) {
        const CharacterSession* session = _sessions.OfCharacter(playerCharacterEntity.Id());
        return session && session->WayBack() && !session->WayBack()->mapName.empty()
                   ? session->WayBack()->mapName
                   : playerCharacterEntity.RespawnMapName();
    }
    return BaseGameNetworkManager::GetCurrentMapId(playerCharacterEntity);
}

Vector3 MapNetworkManager::GetCurrentPosition(const BasePlayerCharacterEntity& playerCharacterEntity) const {
    if (IsInstanceMap()) {
        const CharacterSession* session = _sessions.OfCharacter(playerCharacterEntity.Id());
        return session && session->WayBack() && !session->WayBack()->mapName.empty()
                   ? session->WayBack()->position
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
    if (session->IsPlayerGone()) {
        // It waits here for its last save, and nobody would follow it.
        return "its player has gone";
    }
    return {};
}

void MapNetworkManager::LogWarpRefusal(const BasePlayerCharacterEntity* playerCharacterEntity, const std::string& where,
                                       const std::string& reason) const {
    const std::string character =
        playerCharacterEntity
            ? "character " + LoggedCharacter(playerCharacterEntity->CharacterName(), playerCharacterEntity->Id())
            : std::string("a character");
    // A character's colliders each touch a portal, and all but the first find it on its way already.
    if (playerCharacterEntity && playerCharacterEntity->IsWarping()) {
        Log::Info(LogTag, "Not warping {} {}: {}", character, where, reason);
    } else {
        Log::Warning(LogTag, "Cannot warp {} {}: {}", character, where, reason);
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
    // A fare is paid from holdings that may be spoken for.
    if (const UITextKeys refusal = playerCharacterEntity.HoldingsRefusal(); refusal != UITextKeys::NONE) {
        return refusal;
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
        Log::Info(LogTag, "Gave character {} back the fare of a trip that it did not make", session.LoggedName());
        return;
    }
    // The entity has gone with its last save: the stored character gets it, in the session's turn after that save.
    // Read once, and its update sent again as it is while its outcome is unknown, so that it is paid back once.
    const std::string characterId = session.CharacterId();
    auto update = std::make_shared<std::optional<UpdateCharacterReq>>();
    const auto store = [update](IDatabaseClient& database) {
        return OutcomeOf(database.UpdateCharacterAsync(**update));
    };
    ReportFare(session.SubmitFenced(fmt::format("give character {} back its fare", session.LoggedName()),
                                    [self = Ref<CharacterSession>(&session), userId = session.UserId(), characterId,
                                     update, store, fare = std::move(*fare)] {
                                        const CharacterFence fence = self ? self->NextFence() : CharacterFence{};
                                        const DatabaseStep read = [userId, characterId, update, fare,
                                                                   fence](IDatabaseClient& database) {
                                            return ReadForFare(database.ReadCharacterAsync(
                                                                   {.UserId = userId, .CharacterId = characterId}),
                                                               update, fare, fence);
                                        };
                                        return std::vector<DatabaseStep>{read, store};
                                    }),
               session.LoggedName())
        .TieTo(this);
}

Task<DatabaseOutcome> MapNetworkManager::ReadForFare(Task<DatabaseApiResultOf<CharacterResp>> reading,
                                                     std::shared_ptr<std::optional<UpdateCharacterReq>> update,
                                                     Payment fare, CharacterFence fence) {
    const auto read = co_await std::move(reading);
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
            Log::Info(LogTag, "Gave character {} back the fare of a trip that it cannot make",
                      LoggedCharacter(playerCharacterEntity->CharacterName(), playerCharacterEntity->Id()));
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
        Log::Warning(LogTag, "Cannot warp character {}{}: the game has no map \"{}\"",
                     LoggedCharacter(playerCharacterEntity->CharacterName(), playerCharacterEntity->Id()),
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
    using Step = WarpFigures::Step;
    const WarpFigures::Mark began = _warpFigures.Now();
    const std::string characterId = entity->Id();
    const std::string character = LoggedCharacter(entity->CharacterName(), characterId);
    const ConnectionId connectionId = entity->ConnectionId();
    const bool isIntoInstance = peerType == CentralServerPeerType::InstanceMapServer;
    Ref<CharacterSession> session = _sessions.OfCharacter(characterId);
    if (!session || session->Entity() != entity.Get()) {
        Log::Warning(LogTag, "Cannot warp character {}: it is not held here", character);
        co_return;
    }
    // The place saved for a trip into an instance stays the way back, so a character whose player has gone would
    // never arrive: such a trip ends as the player goes.
    const auto isGivenUp = [&] { return isIntoInstance && session && session->IsPlayerGone(); };
    const auto fail = [&] {
        if (!session) {
            return;
        }
        // Before the character may leave, so that its last save holds what it gets back.
        GiveBackFare(*session);
        session->EndMoving();
        ServerGameMessageHandlers()->SendGameMessage(connectionId, UITextKeys::UI_ERROR_MAP_SERVER_NOT_READY);
    };
    session->BeginMoving();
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
        Log::Info(LogTag, "Not warping character {}: its player has gone", character);
        fail();
        co_return;
    }
    if (!entity || !session || !destination) {
        Log::Warning(LogTag, "Cannot warp character {}: no server runs \"{}\"", character, extra);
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
        Log::Warning(LogTag, "Cannot warp character {}: nothing serves \"{}\" at {}:{} any more", character, extra,
                     destination->networkAddress, destination->networkPort);
        return true;
    };
    // A request that was under way when the warp began (a storage move, a deposit) stores the character with this
    // map: the copy that goes is taken once it is done, so that it is the last word.
    const bool isQuiet = co_await session->RequestsEnded(WARP_REQUESTS_WAIT_SECONDS);
    if (!entity || !session || !isQuiet || isGivenUp()) {
        Log::Warning(LogTag, "Cannot warp character {}: a request that changes it is still under way", character);
        fail();
        co_return;
    }
    // What the session stores before (a trade that may yet be refused and undone) ends first: the copy that goes is
    // taken after it, so that neither side of a refused trade takes away what the other gets back.
    co_await session->Idle();
    if (!entity || !session || isGivenUp()) {
        Log::Warning(LogTag, "Cannot warp character {}: it changed while what it stores before was stored", character);
        fail();
        co_return;
    }
    if (isDestinationGone()) {
        fail();
        co_return;
    }
    _warpFigures.Add(Step::LeaveQuiet, began);
    PlayerCharacterDataPtr snapshot = SnapshotOf(*entity);
    if (peerType == CentralServerPeerType::MapServer) {
        snapshot->SetCurrentMapName(mapName);
        snapshot->SetCurrentPosition(position);
        if (overrideRotation) {
            snapshot->SetCurrentRotation(rotation);
        }
    }
    // In the session's turn, after everything that it stores before: the character leaves with its queue empty.
    const WarpFigures::Mark saving = _warpFigures.Now();
    const bool isSaved =
        co_await session->Save(snapshot, CollectSummonBuffs(entity->Summons().Elements())) == DatabaseOutcome::Done;
    _warpFigures.Add(Step::LeaveSave, saving);
    if (session && session->IsFencedOut()) {
        // Its player plays it elsewhere: it goes nowhere from here.
        Log::Info(LogTag, "Not warping character {}: another server holds it now", character);
        co_await session->Idle();
        if (session) {
            EndHeldElsewhere(*session);
        }
        co_return;
    }
    if (!entity || !session || !isSaved) {
        Log::Warning(LogTag, "Cannot warp character {}: its save failed", character);
        fail();
        co_return;
    }
    if (isGivenUp()) {
        Log::Info(LogTag, "Not warping character {}: its player has gone", character);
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
    if (session->IsPlayerGone()) {
        Log::Info(LogTag, "Character {} left with its warp, which saved it", character);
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
    _warpFigures.Add(Step::Leave, began);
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
    const std::string leaderName = LoggedCharacter(leader->CharacterName(), leaderId);
    if (party && !party->IsLeader(leader->Id())) {
        Log::Warning(LogTag,
                     "Cannot warp character {} into an instance of map \"{}\": only its party's leader may open one",
                     leaderName, mapName);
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
    session->BeginMoving();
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
    session->EndMoving();
    if (!leader || session->IsPlayerGone()) {
        // Nobody goes in without the one who opened it. What it was paid with came back as the player went.
        Log::Info(LogTag, "Not warping the party of character {} into the instance of map \"{}\": its player has gone",
                  leaderName, mapName);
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
                !memberSession->IsPlayerGone() && CanWarpCharacter(member)) {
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
