#include "mmo/servers/map/MapNetworkManager.h"

#include "core/logging/LoggedNames.h"
#include "engine/base/ScopeExit.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "host/PlayerSpawning.h"
#include "network/handlers/IServerBuildingHandlers.h"
#include "network/handlers/IServerStorageHandlers.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "world/buildings/BuildingEntity.h"
#include "world/buildings/BuildingSaveData.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane::MMO {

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

bool MapNetworkManager::AreHoldingsBeingStored(const BasePlayerCharacterEntity& playerCharacterEntity) const {
    const CharacterSession* session = _sessions.OfCharacter(playerCharacterEntity.Id());
    return session && session->AreHoldingsBeingStored();
}

bool MapNetworkManager::IsItemBeingStored(const BasePlayerCharacterEntity& playerCharacterEntity,
                                          const std::string& itemId) const {
    const CharacterSession* session = _sessions.OfCharacter(playerCharacterEntity.Id());
    return session && session->IsItemBeingStored(itemId);
}

void MapNetworkManager::OnDealingExchanged(BasePlayerCharacterEntity& playerCharacterEntity,
                                           BasePlayerCharacterEntity& partner, std::function<void()> told,
                                           std::function<void()> refused, const std::vector<std::string>& received,
                                           const std::vector<std::string>& partnerReceived) {
    CharacterSession* one = _sessions.OfCharacter(playerCharacterEntity.Id());
    CharacterSession* other = _sessions.OfCharacter(partner.Id());
    if (!one || !other || one == other) {
        Log::Error(LogTag, "Cannot save the trade of characters {} and {}: one of them is not held here",
                   LoggedCharacter(playerCharacterEntity.CharacterName(), playerCharacterEntity.Id()),
                   LoggedCharacter(partner.CharacterName(), partner.Id()));
        refused();
        return;
    }
    // The operation holds both sessions' queues: every save of either from now on waits for it.
    SaveTogether(one, other, SnapshotOf(playerCharacterEntity), SnapshotOf(partner), std::move(told),
                 std::move(refused), received, partnerReceived)
        .TieTo(this);
}

namespace {

/// The character as it is at its turn in its session, after whatever was queued before it; as it was at the exchange
/// when it has left the world.
PlayerCharacterDataPtr AtItsTurn(const Ref<CharacterSession>& session, PlayerCharacterDataPtr exchanged) {
    const BasePlayerCharacterEntity* entity = session ? session->Entity() : nullptr;
    if (!entity) {
        return exchanged;
    }
    auto character = std::make_shared<PlayerCharacterData>();
    CloneTo(*entity, *character);
    return character;
}

/// Waits for the trade's save and settles the trade as soon as the store has answered, inside the operation, so
/// that what the two are given back is theirs before anything queued after the trade takes either as it is.
Task<DatabaseOutcome> SettledOnAnswer(Task<DatabaseOutcome> saving, std::shared_ptr<std::function<void(bool)>> settle) {
    const DatabaseOutcome outcome = co_await std::move(saving);
    if (outcome != DatabaseOutcome::Unknown && *settle) {
        std::exchange(*settle, {})(outcome == DatabaseOutcome::Done);
    }
    co_return outcome;
}

} // namespace

Task<> MapNetworkManager::SaveTogether(Ref<CharacterSession> one, Ref<CharacterSession> other,
                                       PlayerCharacterDataPtr character, PlayerCharacterDataPtr otherCharacter,
                                       std::function<void()> told, std::function<void()> refused,
                                       std::vector<std::string> received, std::vector<std::string> otherReceived) {
    const std::string logged = LoggedCharacter(character->CharacterName(), character->Id());
    const std::string otherLogged = LoggedCharacter(otherCharacter->CharacterName(), otherCharacter->Id());
    // Until the trade is kept or undone, what either received cannot be spent, nor what either gave be made again:
    // not even by what cannot wait for the store, as a shot's ammo.
    one->BeginHoldingsWrite();
    other->BeginHoldingsWrite();
    one->BeginStoringItems(received);
    other->BeginStoringItems(otherReceived);
    const ScopeExit written([one, other, received = std::move(received), otherReceived = std::move(otherReceived)] {
        if (one) {
            one->EndStoringItems(received);
            one->EndHoldingsWrite();
        }
        if (other) {
            other->EndStoringItems(otherReceived);
            other->EndHoldingsWrite();
        }
    });
    auto settle = std::make_shared<std::function<void(bool)>>([logged, otherLogged, told, refused](bool isKept) {
        if (isKept) {
            told();
            return;
        }
        Log::Error(LogTag,
                   "Cannot save the trade of characters {} and {} together: the store refuses it, so the trade "
                   "is refused and both keep what they had",
                   logged, otherLogged);
        refused();
    });
    // Sent again while the store is away or leaves the outcome unknown, however long that lasts: the two have not
    // been told of the trade before, and no save of either alone may go before it. A store that refuses it, as one
    // that does not serve the request does at once, refuses the whole trade: neither side is stored, and both are put
    // back as they were before the exchange and told that it failed, before any save of either.
    const DatabaseOutcome outcome = co_await CharacterSession::SubmitTogether(
        *one, *other, fmt::format("save the trade of characters {} and {} together", logged, otherLogged),
        [one, other, character, otherCharacter, settle] {
            // Each side as it is at the trade's turn, under its fence, taken as the trade's save begins.
            const DatabaseStep save =
                StepOf(UpdateCharactersReq{.CharacterData = AtItsTurn(one, character),
                                           .OtherCharacterData = AtItsTurn(other, otherCharacter),
                                           .Fence = one ? one->NextFence() : CharacterFence{},
                                           .OtherFence = other ? other->NextFence() : CharacterFence{},
                                           .OpId = OperationId::Make()},
                       &IDatabaseClient::UpdateCharactersAsync);
            return std::vector<DatabaseStep>{
                [save, settle](IDatabaseClient& database) { return SettledOnAnswer(save(database), settle); }};
        });
    // Refused without being sent: another server holds one of them, or there is no store.
    if (*settle) {
        std::exchange(*settle, {})(outcome == DatabaseOutcome::Done);
    }
    if (outcome != DatabaseOutcome::Done) {
        co_return;
    }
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
            !session->TakeAutoSaveTurn(now, autoSaveDuration)) {
            continue;
        }
        BasePlayerCharacterEntity* entity = session->Entity();
        // A stored request saves the character itself, and a character that lingers has no storage open to show it.
        // A trade's joint save saves it too, and until the store has kept or refused the trade the character holds
        // what a refusal takes back, which a snapshot taken now would store after the refusal.
        if (!entity || !entity->IsSpawned() || session->IsServingRequest() || session->AreHoldingsBeingStored()) {
            continue;
        }
        const std::optional<StorageId> storageId = session->Connection() && !session->IsPlayerGone() && storages
                                                       ? storages->TryGetOpenedStorageId(*session->Connection())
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
        if (!ServerStorageHandlers()) {
            continue;
        }
        const auto items = co_await database.ReadStorageItemsAsync(
            {.StorageType = StorageType::Building, .StorageOwnerId = saveData->Id()});
        // Asked for again after the wait: the storages may have been replaced meanwhile.
        if (IServerStorageHandlers* storages = ServerStorageHandlers(); storages && items.IsDone()) {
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

} // namespace Orvane::MMO
