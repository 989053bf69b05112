/*
 * Decides whether and how fast a character may move, and puts it on a mount. The Can... methods
 * combine the ground state, the cached prohibitions and the restrictions of running actions.
 * GetMoveSpeed multiplies the cached speed by one rate for the current action and one for the
 * gait, then by the overweight rate if it applies. Nothing is stored here except the time of the
 * last mount.
 */
#include "entities/characters/BaseCharacterEntity.h"
#include "combat/rules/BaseGameplayRule.h"
#include "gamedata/GameInstance.h"
#include "network/BaseGameNetworkManager.h"
#include "world/features/VehicleEntity.h"

namespace Orvane {

bool BaseCharacterEntity::IsOnDryGround() const {
    const MovementState state = GetMovementState();
    return Has(state, MovementState::IsGrounded) && !Has(state, MovementState::IsUnderWater);
}

bool BaseCharacterEntity::CanMove() const {
    return !IsDead() && !_cache.DisallowMove();
}

// Sprinting is the one gait here that also needs stamina, so it ends when stamina reaches zero.
bool BaseCharacterEntity::CanSprint() const {
    return IsOnDryGround() && !_cache.DisallowSprint() && CurrentStamina() > 0;
}

bool BaseCharacterEntity::CanWalk() const {
    return IsOnDryGround() && !_cache.DisallowWalk();
}

bool BaseCharacterEntity::CanCrouch() const {
    return IsOnDryGround() && !_cache.DisallowCrouch();
}

bool BaseCharacterEntity::CanCrawl() const {
    return IsOnDryGround() && !_cache.DisallowCrawl();
}

bool BaseCharacterEntity::CanJump() const {
    return !_cache.DisallowJump() && !CurrentMovementRestriction().jumpRestricted;
}

bool BaseCharacterEntity::CanTurn() const {
    return !CurrentMovementRestriction().turnRestricted;
}

// Restrictions of actions that run together add up: if attacking forbids jumping and reloading
// forbids turning, doing both forbids both. An action that is not running contributes nothing.
MovementRestriction BaseCharacterEntity::CurrentMovementRestriction() const {
    MovementRestriction all;
    const auto add = [&](bool isRunning, MovementRestriction restriction) {
        all.jumpRestricted |= isRunning && restriction.jumpRestricted;
        all.turnRestricted |= isRunning && restriction.turnRestricted;
    };
    add(IsAttacking(), MovementRestrictionWhileAttacking());
    add(IsUsingSkill(), MovementRestrictionWhileUsingSkill());
    add(IsReloading(), MovementRestrictionWhileReloading());
    add(IsCharging(), MovementRestrictionWhileCharging());
    return all;
}

// For example, a cached speed of 5 with an action rate of 0.5 and a sprint rate of 1.5 gives 3.75;
// an overweight rate of 0.8 lowers that to 3.
float BaseCharacterEntity::GetMoveSpeed(MovementState movementState, ExtraMovementState extraMovementState) const {
    const float speed =
        _cache.MoveSpeed() * ActionMoveSpeedRate() * GaitMoveSpeedRate(movementState, extraMovementState);
    return _cache.IsOverweight() ? speed * CurrentGameplayRule()->GetOverweightMoveSpeedRate(*this) : speed;
}

float BaseCharacterEntity::ActionMoveSpeedRate() const {
    // The rate outlasts its action for a moment, so that a character does not lurch forward between two blows.
    const auto hasJustEnded = [](double endTime) {
        return Time::UnscaledNow() - endTime < CurrentGameInstance()->returnMoveSpeedDelayAfterAction;
    };
    // The first match wins, so rates never multiply with each other and an attack hides a skill, a
    // reload or a charge. With a delay of 0.2 s, an attack that ended at 10.0 still sets the rate
    // at 10.1 but not at 10.3. Reloading and charging have no such delay.
    if (IsAttacking() || hasJustEnded(LastAttackEndTime()))
        return MoveSpeedRateWhileAttacking();
    if (IsUsingSkill() || hasJustEnded(LastUseSkillEndTime()))
        return MoveSpeedRateWhileUsingSkill();
    if (IsReloading())
        return MoveSpeedRateWhileReloading();
    return IsCharging() ? MoveSpeedRateWhileCharging() : 1;
}

float BaseCharacterEntity::GaitMoveSpeedRate(MovementState movementState, ExtraMovementState extraMovementState) const {
    BaseGameplayRule& rule = *CurrentGameplayRule();
    // Water is tested first, so a swimmer gets the swim rate even if a sprint or crouch state is
    // passed in.
    if (Has(movementState, MovementState::IsUnderWater))
        return rule.GetSwimMoveSpeedRate(*this);
    switch (extraMovementState) {
    case ExtraMovementState::IsSprinting:
        return rule.GetSprintMoveSpeedRate(*this);
    case ExtraMovementState::IsWalking:
        return rule.GetWalkMoveSpeedRate(*this);
    case ExtraMovementState::IsCrouching:
        return rule.GetCrouchMoveSpeedRate(*this);
    case ExtraMovementState::IsCrawling:
        return rule.GetCrawlMoveSpeedRate(*this);
    default:
        return 1;
    }
}

void BaseCharacterEntity::Mount(const VehicleEntity* mountEntityPrefab) {
    if (!IsServer() || !mountEntityPrefab || Time::UnscaledNow() - _lastMountTime < CurrentGameInstance()->mountDelay)
        return;
    // The time is noted before the attempt, so a mount that fails to be entered also starts the
    // delay.
    _lastMountTime = Time::UnscaledNow();
    // Read before ExitVehicle, so the mount appears where the character was before leaving its old
    // vehicle. Just the yaw is passed on, which keeps the mount upright.
    const Vector3 position = MovementTransform()->Position();
    ExitVehicle();
    Engine::NetObjects& objects = Manager()->Objects();
    VehicleEntity* mount = objects.Take(*mountEntityPrefab, position, Math::Euler(0, Owner().EulerAngles().y, 0));
    objects.Spawn(*mount, ConnectionId());
    // If seat 0 cannot be taken, the spawned mount is removed again, or it would stay behind
    // without a rider.
    if (!EnterVehicle(mount, 0))
        mount->NetworkDestroy();
}

} // namespace Orvane
