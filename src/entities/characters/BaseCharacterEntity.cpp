/*
 * Sets up a character, watches its synchronised fields and lists, and runs its update on each
 * frame. Changes to most lists are not passed on at once: they are noted in _listChanges, and
 * MakeCaches raises their events at the start of the next update before refreshing the derived
 * values. The cache itself is marked immediately, so code running in between does not rely on old
 * values. The rest of the update handles falling, the lower edge of the map, vehicles and models,
 * in an order that matters.
 */
#include "entities/characters/BaseCharacterEntity.h"

#include "combat/actions/DefaultCharacterAttackComponent.h"
#include "combat/actions/DefaultCharacterChargeComponent.h"
#include "combat/actions/DefaultCharacterReloadComponent.h"
#include "combat/actions/DefaultCharacterUseSkillComponent.h"
#include "combat/rules/BaseGameplayRule.h"
#include "combat/ticks/CharacterRecoveryComponent.h"
#include "combat/ticks/CharacterSkillAndBuffComponent.h"
#include "entities/models/CharacterModelManager.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/CharacterRace.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "models/BaseCharacterModel.h"
#include "records/rules/CharacterLookups.h"

namespace Orvane {
namespace {

using Engine::ListOperation;

// True for the operations that bring in a new element, including those of the initial fill.
bool AddsElement(ListOperation operation) {
    return operation == ListOperation::Add || operation == ListOperation::Insert ||
           operation == ListOperation::AddInitial;
}

} // namespace

void BaseCharacterEntity::Describe(TypeBuilder<BaseCharacterEntity>& type) {
    type.Base<DamageableEntity>();
    type.Field("meleeDamageTransform", &BaseCharacterEntity::meleeDamageTransform);
    type.Field("missileDamageTransform", &BaseCharacterEntity::missileDamageTransform);
    type.Field("characterUiTransform", &BaseCharacterEntity::characterUiTransform);
    type.Field("miniMapUiTransform", &BaseCharacterEntity::miniMapUiTransform);
    type.Field("chatBubbleTransform", &BaseCharacterEntity::chatBubbleTransform);
    type.Field("race", &BaseCharacterEntity::race);
    type.Field("onDead", &BaseCharacterEntity::onDead);
    type.Field("onRespawn", &BaseCharacterEntity::onRespawn);
    type.Field("onLevelUp", &BaseCharacterEntity::onLevelUp);
}

void BaseCharacterEntity::InitialRequiredComponents() {
    DamageableEntity::InitialRequiredComponents();
    for (Ref<SceneObject>* place :
         {&meleeDamageTransform, &characterUiTransform, &miniMapUiTransform, &chatBubbleTransform}) {
        // An anchor left unset falls back to the character's own object, so later code can use it
        // without a null check.
        if (!*place)
            *place = &Owner();
    }
    // Has to follow the loop: by then the melee anchor is filled, so the missile anchor is as
    // well.
    if (!missileDamageTransform)
        missileDamageTransform = meleeDamageTransform;

    _modelManager = GetOrAddComponent<CharacterModelManager>();
    _attackComponent = GetOrAddComponent<ICharacterAttackComponent, DefaultCharacterAttackComponent>();
    _useSkillComponent = GetOrAddComponent<ICharacterUseSkillComponent, DefaultCharacterUseSkillComponent>();
    _reloadComponent = GetOrAddComponent<ICharacterReloadComponent, DefaultCharacterReloadComponent>();
    _chargeComponent = GetOrAddComponent<ICharacterChargeComponent, DefaultCharacterChargeComponent>();
    _recoveryComponent = GetOrAddComponent<CharacterRecoveryComponent>();
    _skillAndBuffComponent = GetOrAddComponent<CharacterSkillAndBuffComponent>();
}

void BaseCharacterEntity::WarnIfWithoutMovement() const {
    if (!Movement())
        Log::Warning(Owner().Name(), "Did not setup entity movement component to this entity.");
}

void BaseCharacterEntity::EntityAwake() {
    DamageableEntity::EntityAwake();
    WatchFields();
    WatchLists();
    // Comes after both Watch calls, so the handlers are already attached when the first values are
    // made.
    ForceMakeCaches();
}

void BaseCharacterEntity::OnSetup() {
    DamageableEntity::OnSetup();
    // A character that was saved dead has already paid for it.
    _hasDied = IsDead();
    _lastGrounded = false;
    // The first landing is measured from here and not from a position left over from earlier use.
    _lastGroundedPosition = Owner().Position();
    RequestRecaching();
    GetCaches(*this);
}

void BaseCharacterEntity::EntityOnDestroy() {
    DamageableEntity::EntityOnDestroy();
    Destroy(_namePlate);
}

void BaseCharacterEntity::WatchFields() {
    _level.onChange.Add([this] { RequestRecaching(); });
    _equipWeaponSet.onChange.Add(this, &BaseCharacterEntity::OnEquipWeaponSetChange);
    _isWeaponsSheathed.onChange.Add(this, &BaseCharacterEntity::OnIsWeaponsSheathedChange);
    Relay(_id, onIdChange);
    Relay(syncTitle, onCharacterNameChange);
    Relay(_level, onLevelChange);
    Relay(_exp, onExpChange);
    Relay(isImmune, onIsImmuneChange);
    Relay(_currentMp, onCurrentMpChange);
    Relay(_currentFood, onCurrentFoodChange);
    Relay(_currentWater, onCurrentWaterChange);
    Relay(_pitch, onPitchChange);
    Relay(_targetEntityId, onTargetEntityIdChange);
    // Relayed by hand, because listeners get the result of GetAimPosition() and not the raw field.
    _aimPosition.onChange.Add([this] { onAimPositionChange.Raise(GetAimPosition()); });
}

void BaseCharacterEntity::WatchLists() {
    const auto defer = [this](ListEvent& changed, DeferredList list) {
        changed.Add([this, list](ListOperation operation, int index) { DeferListEvent(list, operation, index); });
    };
    _skillUsages.onOperation.Add(this, &BaseCharacterEntity::OnSkillUsagesOperation);
    // Buffs have two handlers: this one updates the models and movement at once, while the
    // deferred one below raises the public event later.
    _buffs.onOperation.Add(this, &BaseCharacterEntity::OnBuffsOperation);
    defer(_selectableWeaponSets.onOperation, WEAPON_SETS);
    defer(_attributes.onOperation, ATTRIBUTES);
    defer(_skills.onOperation, SKILLS);
    defer(_buffs.onOperation, BUFFS);
    defer(_equipItems.onOperation, EQUIP_ITEMS);
    defer(_nonEquipItems.onOperation, NON_EQUIP_ITEMS);
    defer(_summons.onOperation, SUMMONS);
}

void BaseCharacterEntity::DeferListEvent(DeferredList list, ListOperation operation, int index) {
    // There is one slot per list, so a later change overwrites an earlier one. An Add at 3
    // followed by a Set at 0 in the same frame is reported once, as Set at 0. Listeners should
    // therefore refresh from the list itself and not count events.
    _listChanges[list] = {true, operation, index};
    // Marked at once, so that a second request in this frame is not judged by the slots and weight before the first.
    _cache.MarkToMakeCaches();
    if (list == WEAPON_SETS || list == EQUIP_ITEMS)
        PrepareToSetEquipItemsModels();
}

void BaseCharacterEntity::OnSkillUsagesOperation(ListOperation operation, int index) {
    onSkillUsagesOperation.Raise(operation, index);
    const bool namesEntry =
        AddsElement(operation) || operation == ListOperation::Set || operation == ListOperation::Dirty;
    // After a removal or a clear, the index no longer points at the entry concerned, so there is
    // no skill to look up.
    if (!namesEntry || !_skillUsages.HasIndex(index))
        return;
    // The skill screens show cooldowns, and listen to the skills.
    if (const int skillIndex = IndexOfSkill(*this, _skillUsages[index]->dataId); skillIndex >= 0)
        DeferListEvent(SKILLS, operation, skillIndex);
}

void BaseCharacterEntity::OnBuffsOperation(ListOperation operation, int) {
    // The models receive the whole list whatever the operation was, so they need not follow single
    // changes.
    for (BaseCharacterModel* shown : {CharacterModel(), FpsModel()}) {
        if (shown)
            shown->SetBuffs(_buffs);
    }
    if (AddsElement(operation) && !_buffs.IsEmpty() && _buffs.Elements().back()->GetBuff().GetBuff().disallowMove)
        StopMove();
}

void BaseCharacterEntity::OnEquipWeaponSetChange(bool, uint8_t equipWeaponSet) {
    // The marks are set before the event is raised, so a listener that asks for derived values
    // does not work with those of the previous weapon set.
    PrepareToSetEquipItemsModels();
    RequestRecaching();
    onEquipWeaponSetChange.Raise(equipWeaponSet);
}

void BaseCharacterEntity::OnIsWeaponsSheathedChange(bool, bool isWeaponsSheathed) {
    PrepareToSetEquipItemsModels();
    RequestRecaching();
    onIsWeaponsSheathedChange.Raise(isWeaponsSheathed);
}

void BaseCharacterEntity::RequestRecaching() {
    // Two marks with different readers: the flag makes the next MakeCaches do its work, and the
    // mark on the cache concerns anyone who reads it before then.
    _isRecaching = true;
    _cache.MarkToMakeCaches();
}

bool BaseCharacterEntity::IsRecaching() const {
    return _isRecaching || std::ranges::any_of(_listChanges, &SyncListRecachingState::isRecaching);
}

void BaseCharacterEntity::MakeCaches() {
    if (!IsRecaching())
        return;
    // Cleared before the events are raised, so a request made by a listener survives until the
    // next update.
    _isRecaching = false;
    // The position in this array must equal the DeferredList value, since one index serves both
    // arrays. A new list needs its event here at the matching place; a missing entry would be a
    // null pointer.
    const std::array<const ListEvent*, DEFERRED_LIST_COUNT> events{
        &onSelectableWeaponSetsOperation, &onAttributesOperation,    &onSkillsOperation, &onBuffsOperation,
        &onEquipItemsOperation,           &onNonEquipItemsOperation, &onSummonsOperation};
    for (size_t list = 0; list < events.size(); ++list) {
        // The slot is emptied before its event is raised, so a listener may change the same list
        // again without that change being lost.
        if (const SyncListRecachingState change = std::exchange(_listChanges[list], {}); change.isRecaching)
            events[list]->Raise(change.operation, change.index);
    }
    // Comes last, so the values also take in what the listeners have just changed.
    GetCaches(*this);
}

void BaseCharacterEntity::ForceMakeCaches() {
    RequestRecaching();
    MakeCaches();
}

// A field reports no change before the character is spawned, so these setters mark the derived values themselves.

void BaseCharacterEntity::SetLevel(int32_t value) {
    _level = value;
    RequestRecaching();
}

void BaseCharacterEntity::SetEquipWeaponSet(uint8_t value) {
    _equipWeaponSet = value;
    RequestRecaching();
}

void BaseCharacterEntity::SetCurrentHp(int32_t value) {
    DamageableEntity::SetCurrentHp(value);
    // Can clear the mark but never set it: it falls once the character is no longer dead, and a
    // further change of health while dead leaves it alone.
    _hasDied = _hasDied && IsDead();
}

void BaseCharacterEntity::SetEquipItems(ItemList entries) {
    std::unordered_set<std::string> takenPlaces;
    // Walking backwards keeps the unvisited indexes valid after a removal and lets the last piece
    // win: if entries 0 and 3 claim the same place, 3 stays and 0 goes. Empty slots and items that
    // are not armour are dropped before they can claim a place.
    for (int index = entries.Count() - 1; index >= 0; --index) {
        const CharacterItemPtr piece = entries[index];
        if (IsEmptySlot(piece) || !piece->GetArmorItem() ||
            !takenPlaces
                 .insert(GetEquipPosition(ItemExtensions::GetEquipPosition(piece->GetItem()), piece->equipSlotIndex))
                 .second)
            entries.RemoveAt(index);
    }
    _equipItems.Assign(entries.Elements());
}

// The slot index is part of the key, so two pieces of one kind can be worn together: "ring" with
// slots 0 and 1 gives "ring:0" and "ring:1".
std::string BaseCharacterEntity::GetEquipPosition(std::string_view equipPositionId, uint8_t equipSlotIndex) {
    return fmt::format("{}:{}", equipPositionId, equipSlotIndex);
}

void BaseCharacterEntity::SetPassengingVehicle(uint8_t seatIndex, IVehicleEntity* vehicle) {
    DamageableEntity::SetPassengingVehicle(seatIndex, vehicle);
    RequestRecaching();
}

void BaseCharacterEntity::EntityUpdate() {
    const float deltaTime = Time::UnscaledDeltaTime();
    // Runs first, so the steps below work with current derived values.
    MakeCaches();
    RecordHitBoxesIfDue();
    UpdateFalling();
    const bool hasLeftMap = UpdateDeadZone(deltaTime);
    if (_respawnInvincibleCountDown > 0)
        _respawnInvincibleCountDown -= deltaTime;
    // Leaving the vehicle comes before SwitchMovement, which depends on whether the character
    // still sits in one.
    if (IsDead())
        ExitVehicle();
    SwitchMovement(!hasLeftMap && !PassengingVehicleEntity());
    UpdateModels(deltaTime);
}

void BaseCharacterEntity::UpdateFalling() {
    if (!IsServer() || CurrentGameInstance()->Is2D())
        return;
    const bool isGrounded = Has(GetMovementState(), MovementState::IsGrounded);
    // A landing is the change from airborne to grounded. The stored position is still that of the
    // last grounded frame, because it is renewed further down: stepping off a ledge at height 12
    // and landing at 2 hands the rule the position at 12. Renewing it earlier would hide the fall.
    if (isGrounded && !_lastGrounded && !IsDead())
        CurrentGameplayRule()->ApplyFallDamage(*this, _lastGroundedPosition);
    _lastGrounded = isGrounded;
    if (isGrounded)
        _lastGroundedPosition = Owner().Position();
}

bool BaseCharacterEntity::UpdateDeadZone(float deltaTime) {
    // No check is made while the countdown after a respawn runs, including the frame in which it
    // reaches zero.
    if (_respawnGroundedCheckCountDown > 0) {
        _respawnGroundedCheckCountDown -= deltaTime;
        return false;
    }
    const BaseMapInfo* map = CurrentMapInfo();
    if (!map || CurrentGameInstance()->Is2D() || Owner().Position().y > map->DeadY())
        return false;
    // Only the server kills, and only once, as the character is dead in the next frame. The result
    // is true on clients too, which switches movement off there as well.
    if (IsServer() && !IsDead()) {
        SetCurrentHp(0);
        Die(GetInfo());
    }
    return true;
}

void BaseCharacterEntity::StandOnGround(Vector3 position) {
    // Pretends that the character already stood at this position, so the next grounded frame does
    // not count as a landing.
    _lastGrounded = true;
    _lastGroundedPosition = position;
}

void BaseCharacterEntity::OnTeleport(Vector3 position, Quaternion rotation) {
    DamageableEntity::OnTeleport(position, rotation);
    SetTargetEntity(nullptr);
    // Without this, a teleport from height 50 to height 5 could be taken for a fall of 45. If the
    // character arrives in the air, the fall is measured from the new position.
    StandOnGround(position);
}

} // namespace Orvane
