/*
 * Carries out what the player has chosen to do: attack, use a skill or activate something.
 * UpdateFollowTarget serves a target being followed; it walks the character until the target is in
 * reach, then stops and acts. UpdateQueuedSkill and UpdateWASDAttack either act from where the
 * character stands or pick a target and pass it through LockOn to the following path. These paths
 * share the target, its action type, the following flag and the hand whose turn it is.
 */
#include "control/click/PlayerCharacterController.h"

#include "entities/ActivatableEntities.h"
#include "entities/PhysicFunctionsExtensions.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/damage/DamageInfo.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {
namespace {

// Null and the character itself are ruled out first; the entity then has the last word on whether
// this character may hurt it.
bool MayAttack(const BasePlayerCharacterEntity& character, const IDamageableEntity* entity) {
    return entity && entity->Entity() != &character && entity->CanReceiveDamageFrom(character.GetInfo());
}

// Turns a hidden or dead entity into null, so that callers can fall back on a search with one null
// test.
template <class Entity>
Entity* IfAlive(Entity* entity) {
    return entity && !entity->IsHideOrDead() ? entity : nullptr;
}

} // namespace

// Does not filter out the dead. UpdateFollowTarget relies on that: it has to see a dead enemy here
// in order to give it up.
IDamageableEntity* PlayerCharacterController::TryGetAttackingEntity() const {
    auto* entity = TryGetDoActionEntity<IDamageableEntity>(TargetActionType::Attack);
    return MayAttack(Character(), entity) ? entity : nullptr;
}

IDamageableEntity* PlayerCharacterController::TryGetUsingSkillEntity() const {
    return QueueUsingSkill().skill ? TryGetDoActionEntity<IDamageableEntity>(TargetActionType::UseSkill) : nullptr;
}

// Looks at the selected entity, which may differ from the target: a first click can select without
// targeting.
BaseCharacterEntity* PlayerCharacterController::TryGetSelectedTargetAsAttackingEntity() const {
    auto* character = Cast<BaseCharacterEntity>(SelectedGameEntity());
    return MayAttack(Character(), character) ? character : nullptr;
}

// The stopping distance comes off the reach, so the character closes in a little further than the
// attack strictly needs. UpdateTargetEntityPosition takes it off once more for the point to walk
// to.
PlayerCharacterController::Reach PlayerCharacterController::GetAttackDistanceAndFov(bool isLeftHand) {
    return {Character().GetAttackDistance(isLeftHand) - StoppingDistance(), Character().GetAttackFov(isLeftHand)};
}

PlayerCharacterController::Reach PlayerCharacterController::GetUseSkillDistanceAndFov(bool isLeftHand) const {
    const UsingSkillData& queued = QueueUsingSkill();
    // With no skill queued the conversation distance stands in, with no limit on the angle.
    if (!queued.skill)
        return {CurrentGameInstance().conversationDistance - StoppingDistance(), 360};
    return {queued.skill->GetCastDistance(Character(), queued.level, isLeftHand) - StoppingDistance(),
            queued.skill->GetCastFov(Character(), queued.level, isLeftHand)};
}

void PlayerCharacterController::UpdateFollowTarget() {
    if (!_isFollowingTarget) {
        // Forgetting the last point lets the next pursuit send its first move even if it leads to
        // the same place.
        _previousPointClickPosition.reset();
    } else if (IDamageableEntity* enemy = TryGetAttackingEntity()) {
        if (enemy->IsHideOrDead())
            return GiveUpTarget();
        AttackOrMoveToEntity(*enemy, GetAttackDistanceAndFov(_isLeftHandAttacking).distance,
                             CurrentGameInstance().GetCharacterLayerMask());
    } else if (IDamageableEntity* target = TryGetUsingSkillEntity()) {
        // Only attack skills give up on a dead target; other skills still go ahead on one.
        if (QueueUsingSkill().skill->IsAttack() && target->IsHideOrDead())
            return GiveUpTarget();
        UseSkillOrMoveToEntity(*target, GetUseSkillDistanceAndFov(_isLeftHandAttacking).distance);
    } else {
        FollowActivatable();
    }
}

void PlayerCharacterController::FollowActivatable() {
    // One routine for three unrelated interfaces, which is why the check and the use come in as
    // member pointers.
    const auto follow = [this](auto* entity, auto can, auto use, bool onlyWalks = false) {
        DoActionOrMoveToEntity(entity, entity->GetActivatableDistance(), [&] {
            // The exchange lets the action happen once per click, although following calls this
            // again and again while in reach. The flag is set even if the check below refuses, so
            // there is no second try until UpdatePointClickInput resets it. An entity that is only
            // walked to leaves the flag alone and keeps its target.
            if (onlyWalks || std::exchange(_didActionOnTarget, true))
                return;
            if ((entity->*can)())
                (entity->*use)();
            if (entity->ShouldClearTargetAfterActivated())
                ClearTarget();
        });
    };
    // The first match wins, so an entity that can be both activated and picked up is treated as
    // activatable.
    if (auto* pressed = TryGetDoActionEntity<IActivatableEntity>(TargetActionType::ClickActivate))
        follow(pressed, &IActivatableEntity::CanActivate, &IActivatableEntity::OnActivate,
               pressed->ShouldNotActivateAfterFollowed());
    else if (auto* held = TryGetDoActionEntity<IHoldActivatableEntity>(TargetActionType::HoldClickActivate))
        follow(held, &IHoldActivatableEntity::CanHoldActivate, &IHoldActivatableEntity::OnHoldActivate);
    else if (auto* loot = TryGetDoActionEntity<IPickupActivatableEntity>(TargetActionType::ClickActivate))
        follow(loot, &IPickupActivatableEntity::CanPickupActivate, &IPickupActivatableEntity::OnPickupActivate);
}

// The queue is emptied as well, or UpdateQueuedSkill would find the skill still waiting and look
// for another victim.
void PlayerCharacterController::GiveUpTarget() {
    ClearQueueUsingSkill();
    Character().StopMove();
    ClearTarget();
}

// Each call either walks or acts, so it has to be called repeatedly until the target is in reach.
// The action may clear the target, so the entity is not touched after it.
void PlayerCharacterController::DoActionOrMoveToEntity(ITargetableEntity* entity, float distance,
                                                       const std::function<void()>& action) {
    if (!entity)
        return;
    const Vector3 source = EntityTransform().Position();
    const Vector3 target = entity->EntityTransform()->Position();
    if (!OverlappedEntity(entity, source, target, distance))
        return UpdateTargetEntityPosition(source, target, distance);
    Character().StopMove();
    action();
    OnDoActionOnEntity();
}

void PlayerCharacterController::AttackOrMoveToEntity(IDamageableEntity& entity, float distance, LayerMask) {
    const DamageInfo& damageInfo = GetWeaponDamageInfo(Character(), _isLeftHandAttacking);
    // Reach is measured from where the weapon deals its damage to the point opponents aim at, not
    // between the two bodies' origins.
    const Vector3 source = damageInfo.GetDamageTransform(Character(), _isLeftHandAttacking)->Position();
    const Vector3 target = entity.OpponentAimTransform()->Position();
    if (!OverlappedEntityHitBox(entity.Entity(), source, target, distance))
        return UpdateTargetEntityPosition(source, target, distance);
    Character().StopMove();
    TurnCharacterToEntity(entity.Entity());
    RequestAttack();
    OnAttackOnEntity();
}

void PlayerCharacterController::UseSkillOrMoveToEntity(IDamageableEntity& entity, float distance) {
    const BaseSkill* skill = QueueUsingSkill().skill;
    // The queue can be empty by now; the target then falls back to plain activation.
    if (!skill) {
        _targetActionType = TargetActionType::ClickActivate;
        return;
    }
    const Vector3 source = skill->GetApplyTransform(Character(), _isLeftHandAttacking)->Position();
    const Vector3 target = entity.OpponentAimTransform()->Position();
    // A skill used on oneself needs no range check and no walking.
    if (entity.Entity() != &Character() && !OverlappedEntityHitBox(entity.Entity(), source, target, distance))
        return UpdateTargetEntityPosition(source, target, distance);

    // After an attack skill the character goes on attacking.
    _targetActionType = skill->IsAttack() ? TargetActionType::Attack : TargetActionType::ClickActivate;
    Character().StopMove();
    TurnCharacterToEntity(entity.Entity());
    RequestUsePendingSkill();
    OnUseSkillOnEntity();
}

// The plain distance is tried first and spares the physics query when it is enough. The query can
// still accept an entity whose origin lies too far off. With a null entity the distance alone
// decides.
bool PlayerCharacterController::OverlappedEntity(const ITargetableEntity* entity, Vector3 sourcePosition,
                                                 Vector3 targetPosition, float distance) {
    return Math::Distance(sourcePosition, targetPosition) <= distance ||
           (entity && IsGameEntityInDistance(*_physicFunctions, *entity, sourcePosition, distance, false));
}

bool PlayerCharacterController::OverlappedEntityHitBox(const IGameEntity* entity, Vector3 sourcePosition,
                                                       Vector3 targetPosition, float distance) {
    return Math::Distance(sourcePosition, targetPosition) <= distance ||
           (entity && IsGameEntityHitBoxInDistance(*_physicFunctions, *entity, sourcePosition, distance, false));
}

void PlayerCharacterController::UpdateTargetEntityPosition(Vector3 sourcePosition, Vector3 targetPosition,
                                                           float distance) {
    if (Character().IsPlayingActionAnimation())
        return;
    // Takes the point on the line to the target that lies inside the reach. With an attack
    // distance of 2 and a stopping distance of 0.3, the reach passed in is 1.7 and the point lies
    // 1.4 from the target, so stopping 0.3 short still leaves the character within 1.7.
    Vector3 point = targetPosition - Math::Normalize(targetPosition - sourcePosition) * (distance - StoppingDistance());
    // The weapon's origin stands above the feet, which in 3D the ground takes away but on the 2D plane is a step
    // north: the feet go as far south of the point as the origin is above them, or the blow never reaches.
    if (CurrentGameInstance().Is2D())
        point += MovementTransform().Position() - sourcePosition;
    // A move is sent only if the point is far enough from both the feet and the last point sent. A
    // target standing still thus does not cause a new move on each call, while one that walks away
    // does.
    const auto isAwayFrom = [&](Vector3 other) { return Math::Distance(point, other) > MIN_START_MOVE_DISTANCE; };
    if (isAwayFrom(MovementTransform().Position()) &&
        (!_previousPointClickPosition || isAwayFrom(*_previousPointClickPosition))) {
        Character().PointClickMovement(point);
        _previousPointClickPosition = point;
    }
}

// Tests only the nearest one found: if that is hidden the result is null, and no further one is
// tried.
BaseCharacterEntity* PlayerCharacterController::FindNearestEnemy(float distance) {
    return IfAlive(Character().FindNearestAliveEntity<BaseCharacterEntity>(
        EntityTransform().Position(), distance, {.findForEnemy = true}, CurrentGameInstance().GetCharacterLayerMask()));
}

// Selecting comes first, because SetTarget accepts an already selected entity at once where a new
// one might need a second click. Passing false makes it set the target in WASD mode too.
void PlayerCharacterController::LockOn(ITargetableEntity& entity, TargetActionType actionType) {
    _selectedEntity = &entity;
    SetTarget(&entity, actionType, false);
    _isFollowingTarget = true;
}

void PlayerCharacterController::UpdateQueuedSkill() {
    // Works on a copy, since the queue may be cleared further down. While an action animation
    // plays the skill stays queued for a later call.
    const UsingSkillData queued = QueueUsingSkill();
    if (!queued.skill || queued.level < 1 || Character().IsPlayingActionAnimation())
        return;
    _destination.reset();
    const bool locks = wasdLockAttackTarget || controllerMode == PlayerCharacterControllerMode::PointClick;

    // A skill aimed at a position needs no target, so the character just turns there and casts.
    if (queued.skill->HasCustomAimControls() && queued.aimPosition.type == AimPositionType::Position) {
        TurnCharacterToPosition(queued.aimPosition.position);
    } else if (queued.skill->IsAttack()) {
        // True means a target was locked: the cast is then left to UpdateFollowTarget, which walks
        // into range first.
        if (AimQueuedAttackSkill(locks))
            return;
    } else if (queued.skill->RequiredTarget() && SelectedEntity()) {
        auto* target = Cast<BaseCharacterEntity>(SelectedGameEntity());
        // A selected entity that is no character cannot serve a skill that requires a target, so
        // the queue is emptied in that case.
        if (target && locks)
            return LockOn(*target, TargetActionType::UseSkill);
        if (target)
            TurnCharacterToEntity(target);
        else
            ClearQueueUsingSkill();
    }
    RequestUsePendingSkill();
    _isFollowingTarget = false;
}

// Returns true if a target was locked and the caller must not cast yet, false if the cast should
// go ahead at once, with or without an enemy nearby.
bool PlayerCharacterController::AimQueuedAttackSkill(bool locks) {
    const UsingSkillData& queued = QueueUsingSkill();
    const float castDistance = queued.skill->GetCastDistance(Character(), queued.level, _isLeftHandAttacking);
    if (!locks) {
        _selectedEntity = FindNearestEnemy(castDistance);
        TurnCharacterToEntity(SelectedGameEntity());
        return false;
    }

    // A living selected enemy takes precedence over the nearest. The search uses the larger
    // radius: with a cast distance of 3 and a lock distance of 10, an enemy 8 away is locked and
    // walked up to.
    BaseCharacterEntity* target = IfAlive(TryGetSelectedTargetAsAttackingEntity());
    if (!target)
        target = FindNearestEnemy(std::max(castDistance, lockAttackTargetDistance));
    if (target)
        LockOn(*target, TargetActionType::UseSkill);
    return target != nullptr;
}

void PlayerCharacterController::UpdateWASDAttack() {
    _destination.reset();
    // The selection becomes the target first, so that TryGetAttackingEntity below can find it.
    if (BaseCharacterEntity* selected = TryGetSelectedTargetAsAttackingEntity())
        SetTarget(selected, TargetActionType::Attack, false);

    const float attackDistance = Character().GetAttackDistance(_isLeftHandAttacking);
    if (wasdLockAttackTarget) {
        // A target that is damageable but no character turns null in the cast, and an enemy
        // character is looked for instead.
        auto* target = IfAlive(dynamic_cast<BaseCharacterEntity*>(TryGetAttackingEntity()));
        if (!target)
            target = FindNearestEnemy(std::max(attackDistance, lockAttackTargetDistance));
        if (target)
            return LockOn(*target, TargetActionType::Attack);
    } else {
        _selectedEntity = FindNearestEnemy(attackDistance);
        TurnCharacterToEntity(SelectedGameEntity());
    }
    // Reached without a locked target as well, so the character then strikes where it stands.
    RequestAttack();
    _isFollowingTarget = false;
}

// The hands swap only when the attack is accepted; a refused request leaves the same hand to try
// again.
void PlayerCharacterController::RequestAttack() {
    if (Character().Attack(_isLeftHandAttacking))
        _isLeftHandAttacking = !_isLeftHandAttacking;
}

void PlayerCharacterController::RequestUsePendingSkill() {
    const BasePlayerCharacterEntity& character = Character();
    // Death or dealing drops the skill for good, whereas being busy below only puts it off and
    // keeps the queue.
    if (character.IsDead() || character.IsDealing())
        return ClearQueueUsingSkill();
    const bool isBusy = character.IsPlayingActionAnimation() || character.IsAttacking() || character.IsUsingSkill();
    if (!isBusy && UseQueuedSkill(_isLeftHandAttacking))
        _isLeftHandAttacking = !_isLeftHandAttacking;
}

// Reloads one hand per call, the right one first; the left gets its turn once the right is full.
void PlayerCharacterController::ReloadAmmo() {
    const EquipWeaponsPtr weapons = Character().GetEquipWeapons();
    if (!weapons->rightHand->IsAmmoFull())
        Character().Reload(false);
    else if (!weapons->leftHand->IsAmmoFull())
        Character().Reload(true);
}

void PlayerCharacterController::TurnCharacterToEntity(const BaseGameEntity* entity) {
    if (entity)
        TurnCharacterToPosition(entity->Owner().Position());
}

void PlayerCharacterController::TurnCharacterToPosition(Vector3 position) {
    // Standing exactly on the position gives no direction, and the character then keeps its
    // facing.
    if (const Vector3 direction = Math::Normalize(position - EntityTransform().Position()); direction != Vector3())
        Character().SetLookRotation(Math::LookRotation(direction));
}

} // namespace Orvane
