/*
 * Takes a weapon attack from the request to its shots on every peer. Attack only fills a state
 * slot; writing the slot to the network starts the attack on the peer that controls the character,
 * and reading it starts the attack on the others, after checks if the server reads it from a
 * client. StartAttack then plays the animation, and each trigger passes through FireTrigger. Shots
 * come from ApplyAttack, reached directly on the controlling peer, through the ledger on the
 * server for a client's character, and through SimulateTrigger on a watching client.
 */
#include "combat/actions/DefaultCharacterAttackComponent.h"

#include "combat/actions/DefaultCharacterChargeComponent.h"
#include "combat/hits/IHitRegistrationManager.h"
#include "combat/ticks/CharacterSkillAndBuffComponent.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/damage/DamageInfo.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/skills/BaseSkill.h"
#include "models/BaseCharacterModel.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {

void DefaultCharacterAttackComponent::Describe(TypeBuilder<DefaultCharacterAttackComponent>& type) {
    type.Field("doNotRandomAnimation", &DefaultCharacterAttackComponent::doNotRandomAnimation);
    type.Field("animationResetDelay", &DefaultCharacterAttackComponent::animationResetDelay);
}

// Nothing is played yet. A second call before the slot is written replaces the first, so at most
// one attack goes out per write. On a peer that does not control the character, the call does
// nothing.
void DefaultCharacterAttackComponent::Attack(bool isLeftHand) {
    if (IsPredicting())
        _clientState = {.simulateSeed = DrawSeed(), .isLeftHand = isLeftHand};
    else if (IsOwnerClientOrOwnedByServer())
        ProceedAttackStateAtServer(DrawSeed(), isLeftHand);
}

void DefaultCharacterAttackComponent::CancelAttack() {
    // Read first, because stopping the last run clears the flag.
    const bool wasAttacking = IsAttacking();
    CancelLaunches();
    // CancelLaunches has set the end to the present moment. Moving it back to the start makes
    // LastAttackEndTime treat the cancelled attack as if it had taken no time.
    if (wasAttacking)
        _endTime = _startTime;
}

bool DefaultCharacterAttackComponent::WriteState(std::optional<AttackState>& slot, Engine::WireWriter& writer) {
    // Taking the state out of the slot ensures that it is sent once. An empty slot writes nothing
    // and returns false.
    const std::optional<AttackState> state = std::exchange(slot, std::nullopt);
    if (!state)
        return false;
    // The server has already started a client's attack when it accepted the report, so starting it
    // here would play it twice. On the controlling peer this is where the attack begins, together
    // with the message that announces it.
    if (!ActsForClient())
        StartAttack(*state);
    writer.Record(*state);
    return true;
}

void DefaultCharacterAttackComponent::ReadClientAttackStateAtServer(Engine::WireReader& reader) {
    const auto state = reader.Read<AttackState>();
    if (ActsForClient())
        ProceedAttackStateAtServer(state.simulateSeed, state.isLeftHand);
}

void DefaultCharacterAttackComponent::ReadServerAttackStateAtClient(Engine::WireReader& reader) {
    const auto state = reader.Read<AttackState>();
    if (IsWatching())
        StartAttack(state);
}

void DefaultCharacterAttackComponent::ProceedAttackStateAtServer(int32_t simulateSeed, bool isLeftHand) {
    const AttackState state{.simulateSeed = simulateSeed, .isLeftHand = isLeftHand};
    // The server's own characters have passed their checks already.
    if (ActsForClient()) {
        // The order matters. The interval is restarted only for an attack that passes both checks,
        // so refused reports do not hold up a good one. The charge is cleared only after
        // MayClientAttack has read it.
        if (!MakeWayForClientAction() || !MayClientAttack(isLeftHand))
            return;
        NoteAcceptedAction();
        Entity()->ChargeComponent()->ClearChargeStates();
        StartAttack(state);
    }
    // Stored for the server's next state write, which tells the watching clients. A refused report
    // never gets here, so they do not hear of it.
    _serverState = state;
}

// Repeats on the server the conditions for an attack: a real weapon, a character that is able to
// attack, one round of ammunition, and no restriction by the weapon. A charge is demanded only of
// weapons that fire on release, and only if the character has a charge component; the slack allows
// for a charge that began a little later here than on the client.
bool DefaultCharacterAttackComponent::MayClientAttack(bool isLeftHand) {
    const BaseCharacterEntity& character = *Entity();
    const CharacterItemPtr weapon = GetAvailableWeapon(character, isLeftHand);
    const IWeaponItem* weaponItem = weapon->GetWeaponItem();
    if (!weaponItem || !character.CanAttack() || !character.ValidateAmmo(weapon, 1) ||
        character.IsRestrictedBy(weaponItem->AttackRestriction()))
        return false;
    const auto* charge = GetComponent<DefaultCharacterChargeComponent>();
    return weaponItem->GetFireType() != FireType::FireOnRelease || !charge ||
           charge->IsChargedWithin(TriggerLedger::SLACK);
}

void DefaultCharacterAttackComponent::SetAttackActionStates(AnimActionType animActionType, int32_t animActionDataId) {
    ClearAttackStates();
    SetActionStates(animActionType, animActionDataId);
}

// Must run before Perform, since the pause is measured from the end of the previous attack. In a
// combo with 3 animations the index goes 0, 1, 2 and then back to 0. It also returns to 0 after a
// long pause or for another animation id. The first attack ever counts as paused, because the end
// time starts at minus infinity. Without a model the count is 1, so the index is always 0.
ActionTiming DefaultCharacterAttackComponent::ChooseAnimation(const CharacterActionData& action, int32_t simulateSeed) {
    // The seed chooses, so that the server times the very attack that its client plays.
    if (!doNotRandomAnimation)
        return Entity()->GetRandomAnimationData(action.animActionType, action.animationDataId, simulateSeed);

    BaseCharacterModel* model = Entity()->CharacterModel();
    const int count = model ? model->GetAttackRandomMax(action.animationDataId, action.isLeftHand) : 1;
    const bool hasPaused = Time::UnscaledNow() - LastAttackEndTime() > animationResetDelay;
    if (hasPaused || _lastAttackAnimationIndex >= count || _lastAttackDataId != action.animationDataId)
        _lastAttackAnimationIndex = 0;
    _lastAttackDataId = action.animationDataId;

    const int index = _lastAttackAnimationIndex++;
    ActionTiming timing = Entity()->GetAnimationData(action.animActionType, action.animationDataId, index);
    timing.animationIndex = index;
    return timing;
}

void DefaultCharacterAttackComponent::StartAttack(AttackState state) {
    BaseCharacterEntity& character = *Entity();
    if (character.IsDead())
        return;
    const CharacterActionData action = character.GetAttackingData(state.isLeftHand);
    const IWeaponItem* weaponItem = action.weapon->GetWeaponItem();
    const DamageInfo* damageInfo = &GetWeaponDamageInfo(character, weaponItem);
    DamageLaunch attack = MakeLaunch(state.simulateSeed, action.isLeftHand, action.weapon);
    // Worked out once at the start, so on the controlling peer a buff gained in mid-attack does
    // not change the later triggers.
    attack.damageAmounts = character.GetWeaponDamagesWithBuffs(action.weapon);

    Performance performance{.timing = ChooseAnimation(action, state.simulateSeed)};
    // One speed serves both the animation and the durations, which keeps the triggers in step with
    // the movement on screen.
    performance.speed = performance.animationSpeed =
        performance.timing.animSpeedRate * character.GetAnimSpeedRate(action.animActionType);
    if (IsServer() && weaponItem && weaponItem->DestroyImmediatelyAfterFired())
        performance.onLastTrigger = [this, weapon = action.weapon] { DestroyFiredWeapon(weapon); };
    if (ActsForClient()) {
        const auto apply = [this, damageInfo](DamageLaunch& launch) { ApplyAttack(launch, *damageInfo); };
        // Has to come before the lambda below moves `attack` away, and before Perform, which
        // consumes the onScheduled callback set here.
        ExpectTriggers(performance, attack, apply, damageInfo, weaponItem ? weaponItem->FireSpread() : 0);
    }
    performance.onTrigger = [this, attack = std::move(attack), damageInfo](uint8_t triggerIndex) mutable {
        attack.triggerIndex = triggerIndex;
        FireTrigger(attack, *damageInfo);
    };

    // Perform plays whatever animation is named at that moment, so the names must be set first.
    SetAttackActionStates(action.animActionType, action.animationDataId);
    _moveSpeedRate = GetMoveSpeedRateWhileAttacking(character, weaponItem);
    _movementRestriction = GetMovementRestrictionWhileAttacking(character, weaponItem);
    if (IsServer())
        character.SkillAndBuffComponent()->OnAttack();
    Perform(std::move(performance));
}

// Takes the launch by value: the aim, a skill's changes and the ammunition's damage apply to this
// trigger alone and do not carry over to the next.
void DefaultCharacterAttackComponent::FireTrigger(DamageLaunch launch, const DamageInfo& damageInfo) {
    BaseCharacterEntity& character = *Entity();
    ShowWeaponLaunch(launch);
    launch.aimPosition = character.GetAimPosition();

    bool isTakenOver = false;
    const SkillLevels skills = GetCaches(character).Skills();
    for (const auto& [skill, level] : skills)
        isTakenOver |= level >= 1 && skill->OnAttack(character, level, launch);
    if (isTakenOver)
        return;

    character.OnAttackRoutine(launch, damageInfo);
    // The other peers also run this trigger from their own animation, but only for its looks.
    // Their shots wait for the relayed trigger, which carries the aim of the controlling peer. An
    // attack that a skill has taken over is neither relayed nor applied here.
    if (IsOwnerClientOrOwnedByServer()) {
        RelayTrigger(launch);
        ApplyAttack(launch, damageInfo);
    }
}

void DefaultCharacterAttackComponent::SimulateTrigger(const SimulateActionTriggerData& data) {
    // Built from this client's own view of the character at the moment the message arrives. Only
    // the seed, the hand, the trigger index and the aim come from the controlling peer.
    const CharacterActionData action = Entity()->GetAttackingData(data.IsLeftHand());
    DamageLaunch launch = MakeLaunch(data.simulateSeed, action.isLeftHand, action.weapon);
    launch.triggerIndex = data.triggerIndex;
    launch.damageAmounts = Entity()->GetWeaponDamagesWithBuffs(action.weapon);
    launch.aimPosition = data.aimPosition;
    ApplyAttack(launch, GetWeaponDamageInfo(*Entity(), action.weapon->GetWeaponItem()));
}

void DefaultCharacterAttackComponent::ApplyAttack(DamageLaunch& launch, const DamageInfo& damageInfo) {
    // Comes before the shots so that the ammunition's damage is part of each of them. It is paid
    // once per trigger, not per shot: a fire spread of 4 launches 5 shots for one round. Without a
    // weapon item there is a single shot and no stagger.
    if (IsServer())
        UseAmmo(launch);
    const IWeaponItem* weaponItem = launch.weapon->GetWeaponItem();
    const int shotCount = weaponItem ? weaponItem->FireSpread() + 1 : 1;
    launch.fireStagger = weaponItem ? weaponItem->FireStagger() : Vector2();
    for (int spreadIndex = 0; spreadIndex < shotCount; ++spreadIndex) {
        launch.spreadIndex = static_cast<uint8_t>(spreadIndex);
        damageInfo.LaunchDamageEntity(Entity(), launch);
    }
}

void DefaultCharacterAttackComponent::UseAmmo(DamageLaunch& launch) {
    const IWeaponItem* weaponItem = launch.weapon->GetWeaponItem();
    if (weaponItem && weaponItem->AmmoCapacity() > 0 && !IsHolding(launch.weapon, launch.isLeftHand)) {
        // It was put away in mid-attack. It pays for its shot where it lies, and must not come back into the hand.
        launch.weapon->ammo = std::max(launch.weapon->ammo - 1, 0);
        // Leaving here means that the shot still flies, but without any damage from the
        // ammunition.
        return;
    }
    DamageAmounts ammoDamage;
    Entity()->DecreaseAmmos(launch.weapon, launch.isLeftHand, 1, ammoDamage);
    GameDataHelpers::CombineDamages(launch.damageAmounts, ammoDamage);
    // Hit validation was prepared from a copy of the launch made before the ammunition was known,
    // so the extra damage has to be added there as well.
    HitRegistrationManager().IncreasePreparedDamageAmounts(*Entity(), launch.Shot(), ammoDamage);
}

void DefaultCharacterAttackComponent::DestroyFiredWeapon(const CharacterItemPtr& weapon) {
    // It is looked for everywhere, so that putting it away in mid-attack does not save it.
    BaseCharacterEntity& character = *Entity();
    const std::optional<ItemLocation> location = FindItemById(character, weapon->id);
    if (!location)
        return;
    // A weapon in the bag is taken out by index, as one piece, and the gap is then filled. Any
    // other location is treated as a hand of a weapon set: the left one for EquipWeaponLeft,
    // otherwise the right.
    if (location->inventoryType == InventoryType::NonEquipItems) {
        DecreaseItemsByIndex(character, location->itemIndex, 1);
        FillEmptySlots(character);
        return;
    }
    const EquipWeaponsPtr weapons = character.SelectableWeaponSets()[location->equipWeaponSet];
    weapons->Hand(location->inventoryType == InventoryType::EquipWeaponLeft) = CharacterItem::Empty();
    character.SelectableWeaponSets().Set(location->equipWeaponSet, weapons);
}

} // namespace Orvane
