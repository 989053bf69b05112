/*
 * Holds the steering side of the movement: it takes in keys, clicks, look rotations, contacts and
 * root motion, and stores them as direction, path, heading, water and platform. The frame update
 * reads these later; apart from root motion, nothing here moves the body. Steering calls are
 * ignored unless the protocol allows them. Speeds for jumping and falling are worked out here as
 * well, for the frame update and for the check of reported positions.
 */
#include "entities/movement/builtin/BuiltInEntityMovementFunctions3D.h"

#include "core/physics/PhysicUtils.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "entities/BaseGameEntity.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

BuiltInEntityMovementFunctions3D::BuiltInEntityMovementFunctions3D(BaseGameEntity& entity, Engine::Animator* animator,
                                                                   IBuiltInEntityMovement3D& entityMovement,
                                                                   MovementProtocol& protocol)
    : _entity(entity), _animator(animator), _entityMovement(entityMovement), _protocol(protocol) {
    _yaw.Snap(entity.Owner().EulerAngles().y);
}

float BuiltInEntityMovementFunctions3D::GetHorizontalMoveSpeed() const {
    return _entity.GetMoveSpeed();
}

float BuiltInEntityMovementFunctions3D::GetVericalMoveSpeed(bool falling) const {
    // The fastest fall or the take-off speed of a jump, which is as fast as a body goes up by
    // itself.
    return falling ? settings.maxFallVelocity : CalculateJumpVerticalSpeed();
}

float BuiltInEntityMovementFunctions3D::CalculateJumpVerticalSpeed() const {
    // The speed that just reaches the height: 2 high under a gravity of 9.81 needs about 6.26. A
    // negative product is raised to 0, since its root would not be a number.
    return std::sqrt(std::max(2 * settings.jumpHeight * settings.gravity, 0.0f));
}

void BuiltInEntityMovementFunctions3D::EntityStart() {
    // The object may have been turned since construction; that heading is taken unless a turn is
    // already wanted.
    _yaw.Adopt(_entity.Owner().EulerAngles().y);
    _verticalVelocity = 0;
}

void BuiltInEntityMovementFunctions3D::ClearTargets() {
    _clientTargetPosition.reset();
    _navPaths.clear();
}

// A wish of the local side, so the protocol is told. Arrivals and stops from the network go
// straight to StopMoveFunction.
void BuiltInEntityMovementFunctions3D::StopMove() {
    _protocol.NoteStop();
    StopMoveFunction();
}

void BuiltInEntityMovementFunctions3D::StopMoveFunction() {
    // A reported target and the input direction are kept; ClearTargets is what drops the reported
    // target.
    _navPaths.clear();
    _speedRamp.Reset();
}

void BuiltInEntityMovementFunctions3D::KeyMovement(Vector3 moveDirection, MovementState movementState) {
    if (!_protocol.CanSteer() || !Math::IsFinite(moveDirection))
        return;
    _inputDirection = moveDirection;
    _tempMovementState = movementState;
    // Keys take over from a clicked path, while a call without direction lets the path go on.
    if (moveDirection != Vector3())
        _navPaths.clear();
    // A request already made is not overwritten by a later call in the same frame, and none is
    // taken while a jump waits for its force.
    if (!_isJumping && !_applyJumpForceCountDown)
        _isJumping = _isGrounded && Has(movementState, MovementState::IsJump);
}

void BuiltInEntityMovementFunctions3D::PointClickMovement(Vector3 position) {
    if (_protocol.CanSteer())
        SetMovePaths(position, true);
}

void BuiltInEntityMovementFunctions3D::SetMovePaths(Vector3 position, bool useNavMesh) {
    constexpr float SAMPLE_RADIUS = 5;
    if (!useNavMesh) {
        _navPaths = {position};
        return;
    }
    const std::optional<Vector3> goal = Engine::Navigation::FindNearest(position, SAMPLE_RADIUS);
    const auto path = goal ? Engine::Navigation::FindPath(_entity.Owner().Position(), *goal) : std::nullopt;
    // The first corner is skipped because it is the start. Without a complete path the old one
    // stays, so a click on an unreachable place does not stop the walk.
    if (path && path->isComplete)
        _navPaths.assign(path->corners.begin() + 1, path->corners.end());
}

void BuiltInEntityMovementFunctions3D::SetLookRotation(Quaternion rotation) {
    if (_protocol.CanSteer() && _entity.CanTurn())
        _yaw.Look(rotation);
}

bool BuiltInEntityMovementFunctions3D::FindGroundedPosition(Vector3 fromPosition, float findDistance,
                                                            Vector3& result) const {
    std::array<Engine::RaycastHit, 4> hits;
    return PhysicUtils::FindGroundedPosition(fromPosition, hits, findDistance,
                                             GameInstance::Singleton()->GetGameEntityGroundDetectionLayerMask(), result,
                                             &_entity.Owner());
}

void BuiltInEntityMovementFunctions3D::OnTriggerEnter(Engine::Collider& other) {
    if (other.Owner().Layer() == Engine::Layers::WATER)
        _waterCollider = &other;
}

void BuiltInEntityMovementFunctions3D::OnTriggerStay(Engine::Collider& other) {
    // Where two waters meet, leaving one does not mean leaving the other.
    if (!_waterCollider)
        OnTriggerEnter(other);
}

void BuiltInEntityMovementFunctions3D::OnTriggerExit(Engine::Collider& other) {
    // Leaving another water than the remembered one changes nothing.
    if (_waterCollider.Get() == &other)
        _waterCollider = nullptr;
}

void BuiltInEntityMovementFunctions3D::OnBodyHit(Vector3 point, SceneObject& object) {
    // A contact counts as ground only at or below the entity's position; a hit on a wall higher up
    // clears the platform.
    const bool isUnderfoot = _isGrounded && point.y <= _entity.Owner().Position().y;
    _groundedTransform = isUnderfoot ? &object : nullptr;
    // Motion is counted from this contact on, so a new platform does not throw the body by its
    // distance from the former one.
    _previousPlatformPosition = object.Position();
}

void BuiltInEntityMovementFunctions3D::OnRootMotion() {
    if (!_animator)
        return;
    // The published state is read, so the choice fits the animation shown on peers that do not
    // predict too.
    const MovementState state = _protocol.published.movementState;
    // Standing is decided first and ends here, whatever the settings for ground, air and water
    // say.
    if (settings.useRootMotionWhileNotMoving && !HasDirectionMovement(state) && !Has(state, MovementState::IsJump)) {
        _animator->ApplyRootMotion();
        return;
    }
    if (Has(state, MovementState::IsGrounded) ? settings.useRootMotionForMovement
                                              : settings.useRootMotionForAirMovement)
        _animator->ApplyRootMotion();
    if (Has(state, MovementState::IsUnderWater) && settings.useRootMotionUnderWater)
        _animator->ApplyRootMotion();
}

} // namespace Orvane
