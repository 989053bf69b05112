/*
 * Binds a capsule mover and an animator to the movement object that makes the decisions, and hands
 * the component's calls on to it. EntityAwake builds that object and connects it to body hits,
 * water triggers and root motion. Each update then runs movement, rotation and the publishing of
 * state, in that order. The resulting motion comes back through Move, which gives it to the mover.
 */
#include "entities/movement/builtin/BaseBuiltInEntityMovement3D.h"

#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/ContactEvents.h"

namespace Orvane {

// The pointers name members of the inherited settings block. EntityAwake copies that block, so
// values set through these fields have to be in place before it runs.
void BaseBuiltInEntityMovement3D::Describe(TypeBuilder<BaseBuiltInEntityMovement3D>& type) {
    type.Base<BaseEntityMovement>();
    type.Field("stoppingDistance", &BuiltInMovementSettings::stoppingDistance);
    type.Field("jumpHeight", &BuiltInMovementSettings::jumpHeight);
    type.Field("applyJumpForceMode", &BuiltInMovementSettings::applyJumpForceMode);
    type.Field("applyJumpForceFixedDuration", &BuiltInMovementSettings::applyJumpForceFixedDuration);
    type.Field("backwardMoveSpeedRate", &BuiltInMovementSettings::backwardMoveSpeedRate);
    type.Field("gravity", &BuiltInMovementSettings::gravity);
    type.Field("maxFallVelocity", &BuiltInMovementSettings::maxFallVelocity);
    type.Field("airborneDelay", &BuiltInMovementSettings::airborneDelay);
    type.Field("doNotChangeVelocityWhileAirborne", &BuiltInMovementSettings::doNotChangeVelocityWhileAirborne);
    type.Field("landedPauseMovementDuration", &BuiltInMovementSettings::landedPauseMovementDuration);
    type.Field("beforeCrawlingPauseMovementDuration", &BuiltInMovementSettings::beforeCrawlingPauseMovementDuration);
    type.Field("afterCrawlingPauseMovementDuration", &BuiltInMovementSettings::afterCrawlingPauseMovementDuration);
    type.Field("underWaterThreshold", &BuiltInMovementSettings::underWaterThreshold);
    type.Field("autoSwimToSurface", &BuiltInMovementSettings::autoSwimToSurface);
    type.Field("useRootMotionForMovement", &BuiltInMovementSettings::useRootMotionForMovement);
    type.Field("useRootMotionForAirMovement", &BuiltInMovementSettings::useRootMotionForAirMovement);
    type.Field("useRootMotionForJump", &BuiltInMovementSettings::useRootMotionForJump);
    type.Field("useRootMotionForFall", &BuiltInMovementSettings::useRootMotionForFall);
    type.Field("useRootMotionWhileNotMoving", &BuiltInMovementSettings::useRootMotionWhileNotMoving);
    type.Field("useRootMotionUnderWater", &BuiltInMovementSettings::useRootMotionUnderWater);
}

// The order matters: the animator and the mover are fetched before the movement object is built,
// since it takes the one and moves the body through the other. The callbacks come last, when
// Functions() can answer them.
void BaseBuiltInEntityMovement3D::EntityAwake() {
    BaseEntityMovement::EntityAwake();
    _cacheAnimator = GetComponent<Engine::Animator>();
    _mover = &SetUpBody();
    MakeRigidBodyKinematic();
    _functions.emplace(*Entity(), _cacheAnimator, *this, Protocol());
    // The values are copied once, so a later change to the component's own fields does not reach
    // the movement; change Functions().settings instead.
    _functions->settings = *this;

    _mover->onHit.Add(this, [this](const Engine::CapsuleMover::Hit& hit) {
        Functions().OnBodyHit(hit.point, hit.collider->Owner());
    });
    // It looks only for water, and a character in a crowd overlaps many other triggers in every step.
    Engine::ContactEvents::LayerTriggers& water =
        Engine::ContactEvents::Of(Owner()).TriggersOn(Engine::LayerMask::Of(Engine::Layers::WATER));
    water.onEnter.Add(this, [this](Engine::Collider& other) { Functions().OnTriggerEnter(other); });
    // After one of two overlapping waters has been left, the stay events bring back the other.
    water.onStay.Add(this, [this](Engine::Collider& other) { Functions().OnTriggerStay(other); });
    water.onExit.Add(this, [this](Engine::Collider& other) { Functions().OnTriggerExit(other); });
    if (_cacheAnimator)
        _cacheAnimator->onRootMotion.Add(this, [this] { Functions().OnRootMotion(); });
}

void BaseBuiltInEntityMovement3D::EntityStart() {
    BaseEntityMovement::EntityStart();
    Functions().EntityStart();
    // Brings the mover to where the object stands now and refreshes its grounded state before the
    // first update reads it.
    _mover->SetPosition(Owner().Position(), {.updateGrounded = true});
}

// Movement comes first because it sets the heading that the rotation turns to. Publishing comes
// last because it reads the direction, water and ground state that movement has left.
void BaseBuiltInEntityMovement3D::EntityUpdate() {
    const float deltaTime = Time::DeltaTime();
    Functions().UpdateMovement(deltaTime);
    Functions().UpdateRotation(deltaTime);
    Functions().AfterMovementUpdate();
}

void BaseBuiltInEntityMovement3D::ComponentOnEnable() {
    Functions().ComponentEnabled();
    _mover->SetEnabled(true);
    // The object may have been moved while the mover was off, so the mover takes up its position
    // again.
    _mover->SetPosition(Owner().Position(), {.updateGrounded = true});
}

void BaseBuiltInEntityMovement3D::ComponentOnDisable() {
    _mover->SetEnabled(false);
}

void BaseBuiltInEntityMovement3D::OnSetOwnerClient(bool isOwnerClient) {
    BaseEntityMovement::OnSetOwnerClient(isOwnerClient);
    // Ownership can be set before EntityAwake has built the object, and Functions() would throw
    // then. Targets of the former role are dropped, so that they are not walked to under the new
    // one.
    if (_functions)
        _functions->ClearTargets();
}

void BaseBuiltInEntityMovement3D::KeyMovement(Vector3 moveDirection, MovementState movementState) {
    Functions().KeyMovement(moveDirection, movementState);
}

bool BaseBuiltInEntityMovement3D::FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) {
    return Functions().FindGroundedPosition(fromPosition, findDistance, result);
}

// The motion is a distance for this step, already multiplied by the frame time, not a velocity.
void BaseBuiltInEntityMovement3D::Move(Vector3 motion) {
    _mover->Move(motion);
}

void BaseBuiltInEntityMovement3D::OnTeleport(Vector3 position, float yAngle, bool stillMoveAfterTeleport) {
    Functions().OnTeleport(position, yAngle, stillMoveAfterTeleport);
}

void BaseBuiltInEntityMovement3D::ApplyServerTransform(const SyncTransformMessage& message) {
    Functions().ApplyServerTransform(message);
}

void BaseBuiltInEntityMovement3D::ReadSyncTransformAtServer(const SyncTransformMessage& message) {
    Functions().ReadSyncTransformAtServer(message);
}

void BaseBuiltInEntityMovement3D::ReadMovementInputAtServer(const MovementInputMessage& message) {
    Functions().ReadMovementInputAtServer(message);
}

} // namespace Orvane
