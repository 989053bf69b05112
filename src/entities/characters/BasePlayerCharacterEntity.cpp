/*
 * Runs a player's character in the world, from the components it gets on creation to its death and
 * removal. Changes of its synchronized fields and lists are passed on to public events, and the
 * client that owns the character gets a controller for it. Killed takes experience, drops items
 * and then plans the respawn. If the character's holdings are being stored at that moment, the
 * killer is kept in _deathDropsWaiting, and EntityUpdate later makes the drops and plans the
 * respawn instead. The same HoldingsRefusal check also holds back using and managing items.
 */
#include "entities/characters/BasePlayerCharacterEntity.h"

#include "combat/rules/BaseGameplayRule.h"
#include "core/presentation/IPlayerController.h"
#include "core/presentation/IPlayerMenu.h"
#include "engine/scene/Application.h"
#include "entities/characters/DeathLoot.h"
#include "entities/players/PlayerCharacterItemLockAndExpireComponent.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/BaseGameNetworkManager.h"
#include "network/handlers/IClientCharacterHandlers.h"
#include "network/handlers/IServerCharacterHandlers.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/social/GuildData.h"
#include "records/rules/CharacterDataExtensions.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"
#include "world/crafting/PlayerCharacterCraftingComponent.h"
#include "world/npc/PlayerCharacterNpcActionComponent.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane {
namespace {

/// Takes from a character whatever the map makes the dead drop.
std::vector<CharacterItemPtr> TakeDeathDrops(ICharacterData& character, const BaseMapInfo& map) {
    std::vector<CharacterItemPtr> drops;
    // Only collects the item. On true the caller must clear the slot itself, or the item would be
    // both on the character and in the loot.
    const auto drop = [&](const CharacterItemPtr& item) {
        if (IsEmptySlot(item) || map.ExcludeItemFromDropping(item->GetItem()))
            return false;
        drops.push_back(item);
        return true;
    };
    const auto dropAll = [&](ItemList& items) {
        // Runs backwards because RemoveAt shifts the later entries down. Going forwards, removing
        // index 0 would move entry 1 into its place and the loop would skip it.
        for (int index = items.Count() - 1; index >= 0; --index) {
            if (drop(items[index]))
                items.RemoveAt(index);
        }
    };
    EntryList<EquipWeapons>& sets = character.SelectableWeaponSets();
    // The map's switch is part of the loop condition, so no set is visited where weapons are kept.
    // A hand is overwritten with the empty item instead of being removed, so the number of sets
    // stays the same.
    for (int index = 0; map.PlayerDeadDropsEquipWeapons() && index < sets.Count(); ++index) {
        for (const bool isLeftHand : {false, true}) {
            if (drop(sets[index]->Hand(isLeftHand))) {
                sets[index]->Hand(isLeftHand) = CharacterItem::Empty();
                // The hand was changed inside the entry, not by replacing the entry, so the list
                // has to be told which index changed.
                sets.Dirty(index);
            }
        }
    }
    if (map.PlayerDeadDropsEquipItems())
        dropAll(character.EquipItems());
    if (map.PlayerDeadDropsNonEquipItems())
        dropAll(character.NonEquipItems());
    // Done once after all the removals, since filling slots earlier would alter the lists while
    // they are being walked. Skipped when nothing was taken.
    if (!drops.empty())
        FillEmptySlots(character);
    return drops;
}

} // namespace

void BasePlayerCharacterEntity::Describe(TypeBuilder<BasePlayerCharacterEntity>& type) {
    type.Base<BaseCharacterEntity>();
    type.Field("characterDatabases", &BasePlayerCharacterEntity::characterDatabases);
    type.Field("controllerPrefab", &BasePlayerCharacterEntity::controllerPrefab);
}

void BasePlayerCharacterEntity::InitialRequiredComponents() {
    BaseCharacterEntity::InitialRequiredComponents();
    _building = GetOrAddComponent<PlayerCharacterBuildingComponent>();
    _crafting = GetOrAddComponent<PlayerCharacterCraftingComponent>();
    _dealing = GetOrAddComponent<PlayerCharacterDealingComponent>();
    // Killed uses this pointer without a null check, so the components must be in place before the
    // character can die.
    _npcAction = GetOrAddComponent<PlayerCharacterNpcActionComponent>();
    GetOrAddComponent<PlayerCharacterItemLockAndExpireComponent>();
}

void BasePlayerCharacterEntity::EntityAwake() {
    BaseCharacterEntity::EntityAwake();
    WatchPlayerFields();
    Owner().SetTag(CurrentGameInstance()->playerTag);
    // Every player character starts on the common layer; OnSetOwnerClient moves it to the playing
    // layer once this client owns it.
    Owner().SetLayer(CurrentGameInstance()->playerLayer);
}

void BasePlayerCharacterEntity::WatchPlayerFields() {
    onIdChange.Add(this, &BasePlayerCharacterEntity::SubscribeByIdAndName);
    onCharacterNameChange.Add(this, &BasePlayerCharacterEntity::SubscribeByIdAndName);
    // A class or title that arrives over the network does not pass through SetDataId or
    // SetTitleDataId, so the recaching is also requested from the fields' own change events.
    _dataId.onChange.Add([this] { RequestRecaching(); });
    _syncTitleDataId.onChange.Add([this] { RequestRecaching(); });
    Relay(_dataId, onDataIdChange);
    Relay(_factionId, onFactionIdChange);
    Relay(_statPoint, onStatPointChange);
    Relay(_skillPoint, onSkillPointChange);
    Relay(_gold, onGoldChange);
    Relay(_userGold, onUserGoldChange);
    Relay(_userCash, onUserCashChange);
    Relay(_partyId, onPartyIdChange);
    Relay(_guildId, onGuildIdChange);
    Relay(_syncIconDataId, onIconDataIdChange);
    Relay(_syncFrameDataId, onFrameDataIdChange);
    Relay(_syncTitleDataId, onTitleDataIdChange);
    Relay(_isWarping, onIsWarpingChange);
    // The captured reference names the event itself, a member of this entity like the list, so the
    // stored callback stays valid after this helper has returned.
    const auto relay = [](ListEvent& changed, ListEvent& event) {
        changed.Add([&event](Engine::ListOperation operation, int index) { event.Raise(operation, index); });
    };
    relay(_hotkeys.onOperation, onHotkeysOperation);
    relay(_quests.onOperation, onQuestsOperation);
    relay(_currencies.onOperation, onCurrenciesOperation);
}

// Runs when either value changes, as they may arrive in any order. If the id comes first, the
// empty name stops the first call and the arrival of the name makes the subscription.
void BasePlayerCharacterEntity::SubscribeByIdAndName() {
    if (GameInstance::ClientCharacterHandlers && !Id().empty() && !CharacterName().empty())
        GameInstance::ClientCharacterHandlers->SubscribePlayerCharacter(this);
}

void BasePlayerCharacterEntity::SetupNetElements() {
    BaseCharacterEntity::SetupNetElements();
    // Set after the base method, so that these modes are the ones that remain.
    _pitch.options.mode = Engine::SyncMode::OwnerMulticast;
    _targetEntityId.options.mode = Engine::SyncMode::OwnerMulticast;
    _targetEntityId.options.channel = STATE_DATA_CHANNEL;
}

void BasePlayerCharacterEntity::OnSetOwnerClient(bool isOwnerClient) {
    BaseCharacterEntity::OnSetOwnerClient(isOwnerClient);
    Owner().SetLayer(isOwnerClient ? CurrentGameInstance()->playingLayer : CurrentGameInstance()->playerLayer);
}

void BasePlayerCharacterEntity::EntityOnSetOwnerClient() {
    BaseCharacterEntity::EntityOnSetOwnerClient();
    const GameInstance& game = *CurrentGameInstance();
    // A process that is neither the owner nor a client, such as a dedicated server, takes neither
    // branch and gets no controller or attachments.
    if (IsOwnerClient()) {
        if (!_controller)
            InstantiateController();
        // A controller does this when it takes the character. Without one the character must still be saved.
        if (GameInstance::PlayingCharacterEntity() != this && !IPlayerController::Current)
            GameInstance::SetPlayingCharacter(this);
        InstantiateAttachments(game.owningCharacterObjects, game.owningCharacterMiniMapObjects, game.owningCharacterUI);
    } else if (IsClient()) {
        InstantiateAttachments(game.nonOwningCharacterObjects, game.nonOwningCharacterMiniMapObjects,
                               game.nonOwningCharacterUI);
    }
}

void BasePlayerCharacterEntity::InstantiateController() {
    // The template's own prefab comes first, then the game's default. The last one used is a
    // fallback only while some controller exists. With none of them, the method warns if there are
    // graphics and leaves _controller empty.
    AssetRef<SceneObject> prefab = controllerPrefab ? controllerPrefab : CurrentGameInstance()->defaultControllerPrefab;
    if (!prefab && IPlayerController::Current)
        prefab = IPlayerController::LastPrefab;
    if (!prefab) {
        if (Engine::Application::HasGraphics())
            Log::Warning(Owner().Name(), "`Controller Prefab` is empty so it cannot be instantiated");
        return;
    }
    IPlayerController::LastPrefab = prefab;
    _controller = Instantiate(*prefab.Get());
    // An object without this component is still kept in _controller and destroyed with the entity,
    // but it never takes the character.
    if (auto* controller = _controller->GetComponent<IPlayerController>())
        controller->SetPlayingCharacterEntity(this);
}

void BasePlayerCharacterEntity::EntityUpdate() {
    BaseCharacterEntity::EntityUpdate();
    if (_deathDropsWaiting && HoldingsRefusal() == UITextKeys::NONE) {
        // The killer is cleared before the drops are made, because ScheduleAutoRespawn returns
        // early while drops are waiting.
        const EntityInfo killer = *std::exchange(_deathDropsWaiting, std::nullopt);
        DropItemsForDeath(killer);
        // The character may have been revived during the wait. Its drops are still made, but no
        // respawn is planned.
        if (IsDead())
            ScheduleAutoRespawn();
    }
    if (IsDead()) {
        StopMove();
        SetTargetEntity(nullptr);
    }
}

void BasePlayerCharacterEntity::EntityOnDestroy() {
    BaseCharacterEntity::EntityOnDestroy();
    if (GameInstance::ClientCharacterHandlers)
        GameInstance::ClientCharacterHandlers->UnsubscribePlayerCharacter(this);
    Destroy(_controller);
    // The game may have given the character another controller since.
    if (IPlayerController::Current && IPlayerController::Current->PlayingCharacterEntity() == this)
        Destroy(&Cast<Component>(IPlayerController::Current)->Owner());
}

void BasePlayerCharacterEntity::SetDataId(int32_t value) {
    _dataId = value;
    RequestRecaching();
}

void BasePlayerCharacterEntity::SetTitleDataId(int32_t value) {
    _syncTitleDataId = value;
    RequestRecaching();
}

std::string BasePlayerCharacterEntity::CurrentMapName() const {
    return CurrentGameManager() ? CurrentGameManager()->GetCurrentMapId(*this) : "";
}

Vec3 BasePlayerCharacterEntity::CurrentPosition() const {
    return CurrentGameManager() ? CurrentGameManager()->GetCurrentPosition(*this) : Owner().Position();
}

void BasePlayerCharacterEntity::SetCurrentPosition(Vec3 value) {
    if (CurrentGameManager())
        CurrentGameManager()->SetCurrentPosition(*this, value);
}

// In 2D the rotation is derived from the facing direction, not read from the scene object. The
// setter does the reverse by turning the forward vector and keeping its 2D part.
Vec3 BasePlayerCharacterEntity::CurrentRotation() const {
    return CurrentGameInstance()->Is2D() ? Math::ToEuler(Math::LookRotation(Math::ToVector3(Direction2D())))
                                         : Owner().EulerAngles();
}

void BasePlayerCharacterEntity::SetCurrentRotation(Vec3 value) {
    if (CurrentGameInstance()->Is2D())
        SetDirection2D(Vector2(Math::Euler(value) * Math::FORWARD));
    else
        Owner().SetEulerAngles(value);
}

// Gives 0 unless the vehicle is one that is destroyed when this seat is left. The vehicle is
// dereferenced only after that check, so IsDestroyWhenExit must answer false for null.
int32_t BasePlayerCharacterEntity::MountDataId() const {
    const IVehicleEntity* vehicle = PassengingVehicleEntity();
    return IsDestroyWhenExit(vehicle, PassengingVehicleSeatIndex()) ? vehicle->Entity()->EntityId() : 0;
}

// Null entries are skipped but still counted: in {null, A, B} the class B has index 2. The first
// match wins.
int BasePlayerCharacterEntity::IndexOfCharacterDatabase(int32_t dataId) const {
    const auto found = std::ranges::find_if(characterDatabases, [&](const PlayerCharacter* definition) {
        return definition && definition->DataId() == dataId;
    });
    return found == characterDatabases.end() ? -1 : static_cast<int>(found - characterDatabases.begin());
}

void BasePlayerCharacterEntity::PrepareRelatesData() {
    BaseCharacterEntity::PrepareRelatesData();
    GameInstance::AddCharacters(characterDatabases);
}

EntityInfo BasePlayerCharacterEntity::GetInfo() const {
    // The values are matched by position. Several neighbours are 32-bit integers, so swapping two
    // of them would still compile.
    return {EntityTypes::Player, ObjectId(), Id(), DataId(), FactionId(), PartyId(), GuildId(), IsInSafeArea()};
}

bool BasePlayerCharacterEntity::IsDealing() const {
    // A missing component counts as dealing, which blocks actions and item use instead of allowing
    // them.
    return !_dealing || _dealing->GetDealingState() != DealingState::None;
}

bool BasePlayerCharacterEntity::CanDoActions() const {
    return BaseCharacterEntity::CanDoActions() && !IsDealing() && !IsWarping();
}

bool BasePlayerCharacterEntity::CanManageItems() const {
    return !IsUpdatingStorage() && HoldingsRefusal() == UITextKeys::NONE && CanDoActions();
}

UITextKeys BasePlayerCharacterEntity::HoldingsRefusal() const {
    // Only a server with a manager can refuse; elsewhere the answer is NONE.
    const BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    return manager && IsServer() && manager->AreHoldingsBeingStored(*this) ? UITextKeys::UI_REQUEST_IN_PROGRESS
                                                                           : UITextKeys::NONE;
}

bool BasePlayerCharacterEntity::IsItemBeingStored(const std::string& itemId) const {
    const BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    return manager && IsServer() && manager->IsItemBeingStored(*this, itemId);
}

bool BasePlayerCharacterEntity::CanUseItem() const {
    // Dealing and warping are tested again here because the base CanUseItem is called, not this
    // class's CanDoActions.
    return BaseCharacterEntity::CanUseItem() && !IsDealing() && !IsWarping() && HoldingsRefusal() == UITextKeys::NONE;
}

float BasePlayerCharacterEntity::GetActivatableDistance() const {
    return CurrentGameInstance()->conversationDistance;
}

bool BasePlayerCharacterEntity::ShouldBeAttackTarget() const {
    const BasePlayerCharacterEntity* playing = GameInstance::PlayingCharacterEntity();
    // Judged from the local player's character, so the answer is false where there is none.
    return playing && !IsOwnerClient() && !IsHideOrDead() && CanReceiveDamageFrom(playing->GetInfo());
}

void BasePlayerCharacterEntity::OnActivate() {
    if (IPlayerMenu::Current)
        IPlayerMenu::Current->SetActivePlayerCharacter(this);
}

// The order matters: DropItemsForDeath decides whether the drops must wait, and
// ScheduleAutoRespawn reads that decision, so it has to come last.
void BasePlayerCharacterEntity::Killed(const EntityInfo& lastAttacker) {
    SetLastDeadTime(Time::UnixSeconds());
    LoseExpForDeath();
    _npcAction->ClearNpcDialogData();
    DropItemsForDeath(lastAttacker);
    BaseCharacterEntity::Killed(lastAttacker);
    ScheduleAutoRespawn();
}

void BasePlayerCharacterEntity::ScheduleAutoRespawn() {
    // Stopped before the checks, so a timer from an earlier death cannot outlive this call. After
    // deaths at seconds 0 and 4 with a revival between them, the timer due at 5 is gone and the
    // new one is due at 9.
    _autoRespawn.Stop();
    const BaseMapInfo* map = CurrentMapInfo();
    if (!IsServer() || !map || !map->AutoRespawnWhenDead() || AreDeathDropsWaiting())
        return;
    // Long enough to see what happened, and to choose another way back from the respawn window.
    _autoRespawn = Engine::After(*this, AUTO_RESPAWN_DELAY_SECONDS, [this] {
        // The player may have come back by another way during the delay.
        if (IsDead() && GameInstance::ServerCharacterHandlers)
            GameInstance::ServerCharacterHandlers->Respawn(0, *this);
    });
}

void BasePlayerCharacterEntity::LoseExpForDeath() {
    float percentage = CurrentGameplayRule()->GetExpLostPercentageWhenDeath(*this);
    const IServerGuildHandlers* guilds = GameInstance::ServerGuildHandlers;
    // The guild's value is a fraction of the loss, not points taken from it. A 10 percent loss
    // with 0.25 becomes 7.5, and with 2000 experience needed for the next level that costs 150.
    if (const GuildDataPtr guild = guilds ? guilds->TryGetGuild(GuildId()) : nullptr)
        percentage -= percentage * guild->DecreaseExpLostPercentage();
    const int32_t lost = Math::ToInt(std::max(percentage, 0.0f) * static_cast<float>(GetNextLevelExp(*this)) / 100);
    // Compared before subtracting, so the result stops at 0: a character with 100 experience that
    // loses 150 ends with 0. The level is not touched.
    SetExp(Exp() > lost ? Exp() - lost : 0);
}

void BasePlayerCharacterEntity::DropItemsForDeath(const EntityInfo& lastAttacker) {
    const BaseMapInfo* map = CurrentMapInfo();
    if (!map)
        return;
    // Must come before TakeDeathDrops, which removes the items from the character at once.
    if (HoldingsRefusal() != UITextKeys::NONE) {
        _deathDropsWaiting = lastAttacker;
        return;
    }
    // The dead player's own id is the first looter, so the owner may take the items back.
    DeathLoot loot{RewardGivenType::PlayerDead, TakeDeathDrops(*this, *map), {Id()}};
    // A summoned attacker passes its claim to its summoner. The killer is left out when the id is
    // empty or is the dead player's own, which is already listed.
    const std::string& killerId = lastAttacker.summonerObjectId != 0 ? lastAttacker.summonerId : lastAttacker.id;
    if (!killerId.empty() && killerId != Id())
        loot.looters.push_back(killerId);
    const GameInstance& game = *CurrentGameInstance();
    loot.Drop(*this, game.playerDeadDropItemMode, game.playerCorpsePrefab, game.playerCorpseAppearDuration);
}

} // namespace Orvane
