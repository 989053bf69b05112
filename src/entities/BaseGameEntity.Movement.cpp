/*
 * Routes movement calls on an entity to whichever movement ActiveMovement returns, with neutral
 * answers when there is none. SwitchMovement and the network state code work on the entity's own
 * `_movement` instead. A teleport that comes while no movement is active is kept in
 * `_pendingTeleport`, and EntityLateUpdate tries it again.
 */
#include "entities/BaseGameEntity.h"

namespace Orvane {

// A passenger moves with its vehicle, so the vehicle's entity stands in for it; on foot it is the
// entity itself.
const BaseGameEntity& BaseGameEntity::MovingEntity() const {
    const IVehicleEntity* vehicle = PassengingVehicleEntity();
    return vehicle ? *vehicle->Entity() : *this;
}

// EntityUpdate calls this each time with whether the entity is on foot, so an unchanged state has
// to return early.
void BaseGameEntity::SwitchMovement(bool isOn) {
    if (!_movement || _movement->Enabled() == isOn)
        return;
    // Stopped while still enabled, so that no motion is left over for when it is switched on
    // again.
    if (!isOn)
        _movement->StopMove();
    _movement->SetEnabled(isOn);
}

// This default and those of the getters below let callers skip the null check: an entity without
// movement stands on the ground, faces (0, -1) and has no speed.
float BaseGameEntity::StoppingDistance() const {
    const IEntityMovement* movement = ActiveMovement();
    return movement ? movement->StoppingDistance() : 0.1f;
}

MovementState BaseGameEntity::GetMovementState() const {
    const IEntityMovement* movement = ActiveMovement();
    return movement ? movement->GetMovementState() : MovementState::IsGrounded;
}

ExtraMovementState BaseGameEntity::GetExtraMovementState() const {
    const IEntityMovement* movement = ActiveMovement();
    return movement ? movement->GetExtraMovementState() : ExtraMovementState::None;
}

Vector2 BaseGameEntity::Direction2D() const {
    const IEntityMovement* movement = ActiveMovement();
    return movement ? movement->Direction2D() : Vector2(0, -1);
}

float BaseGameEntity::CurrentMoveSpeed() const {
    const IEntityMovement* movement = ActiveMovement();
    return movement ? movement->CurrentMoveSpeed() : 0;
}

Quaternion BaseGameEntity::GetLookRotation() const {
    const IEntityMovement* movement = ActiveMovement();
    return movement ? movement->GetLookRotation() : Quaternion();
}

float BaseGameEntity::GetSmoothTurnSpeed() const {
    const IEntityMovement* movement = ActiveMovement();
    return movement ? movement->GetSmoothTurnSpeed() : 0;
}

void BaseGameEntity::SetDirection2D(Vector2 direction) {
    if (IEntityMovement* movement = ActiveMovement())
        movement->SetDirection2D(direction);
}

void BaseGameEntity::StopMove() {
    if (IEntityMovement* movement = ActiveMovement())
        movement->StopMove();
}

void BaseGameEntity::KeyMovement(Vector3 moveDirection, MovementState movementState) {
    if (IEntityMovement* movement = ActiveMovement())
        movement->KeyMovement(moveDirection, movementState);
}

void BaseGameEntity::PointClickMovement(Vector3 position) {
    if (IEntityMovement* movement = ActiveMovement())
        movement->PointClickMovement(position);
}

void BaseGameEntity::SetExtraMovementState(ExtraMovementState extraMovementState) {
    if (IEntityMovement* movement = ActiveMovement())
        movement->SetExtraMovementState(extraMovementState);
}

void BaseGameEntity::SetLookRotation(Quaternion rotation) {
    if (IEntityMovement* movement = ActiveMovement())
        movement->SetLookRotation(rotation);
}

void BaseGameEntity::SetSmoothTurnSpeed(float speed) {
    if (IEntityMovement* movement = ActiveMovement())
        movement->SetSmoothTurnSpeed(speed);
}

bool BaseGameEntity::FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) {
    // Filled in first, so the result is defined even without a movement. In that case the answer
    // is true and the result is the entity's own position, not `fromPosition`.
    result = Owner().Position();
    IEntityMovement* movement = ActiveMovement();
    return !movement || movement->FindGroundedPosition(fromPosition, findDistance, result);
}

void BaseGameEntity::Teleport(Vector3 position, Quaternion rotation, bool stillMoveAfterTeleport) {
    IEntityMovement* movement = ActiveMovement();
    if (!movement) {
        // One slot: a later teleport replaces an earlier one that is still waiting.
        _pendingTeleport = {position, rotation, stillMoveAfterTeleport};
        return;
    }
    // A teleport that goes through also cancels the waiting one, which would otherwise pull the
    // entity back to an older place in the next late update.
    _pendingTeleport.reset();
    // Where no ground is found, the position stays as it was asked for.
    if (Vector3 grounded; FindGroundedPosition(position, GROUND_DETECTION_DISTANCE, grounded))
        position = grounded;
    // The movement itself is moved on the server alone, while OnTeleport below runs on either
    // side.
    if (IsServer())
        movement->Teleport(position, rotation, stillMoveAfterTeleport);
    OnTeleport(position, rotation);
}

} // namespace Orvane
