/*
 * Walks a 2D entity by setting its body's velocity each frame. ChooseDirection picks what to
 * follow: a path point first, then the position reported by the other side, then the keys.
 * UpdateMovement turns that into a speed and a velocity, and EntityUpdate publishes the state if
 * this peer may predict. Steering calls and message handlers leave new targets, keys or facing for
 * the next update, whereas Place moves the entity at once.
 */
#include "entities/movement/RigidBodyEntityMovement2D.h"

#include "engine/physics/RigidBody2D.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void RigidBodyEntityMovement2D::Describe(TypeBuilder<RigidBodyEntityMovement2D>& type) {
    type.Base<BaseEntityMovement>();
    type.Field("stoppingDistance", &RigidBodyEntityMovement2D::stoppingDistance);
}

void RigidBodyEntityMovement2D::EntityAwake() {
    BaseEntityMovement::EntityAwake();
    _body = GetOrAddComponent<Engine::RigidBody2D>();
    _body->gravityScale = 0;
}

void RigidBodyEntityMovement2D::ComponentOnEnable() {
    _body->constraints = Engine::Freeze::Rotation;
}

void RigidBodyEntityMovement2D::ComponentOnDisable() {
    // The velocity is not cleared here; freezing everything is what holds the body still.
    _body->constraints = Engine::Freeze::All;
}

void RigidBodyEntityMovement2D::OnSetOwnerClient(bool isOwnerClient) {
    BaseEntityMovement::OnSetOwnerClient(isOwnerClient);
    // _clientTargetPosition depends on who owns the entity, so a target from before the change
    // must not be followed.
    ClearTargets();
}

void RigidBodyEntityMovement2D::EntityUpdate() {
    UpdateMovement(Time::DeltaTime());
    MovementProtocol& protocol = Protocol();
    if (CanPredictMovement()) {
        // Standing still leaves IsGrounded alone, so an old Forward from the keys is not
        // published.
        _tempMovementState =
            MovementState::IsGrounded | (_moveDirection != Vector2() ? _tempMovementState : MovementState::None);
        protocol.Publish(_tempMovementState);
        SetInputMovementState2D(*Entity(), protocol.currentInput, _tempMovementState);
        SetInputExtraMovementState(*Entity(), protocol.currentInput, GetExtraMovementState());
    } else if (HasNavPaths()) {
        protocol.published.movementState |= MovementState::Forward;
    }
}

void RigidBodyEntityMovement2D::UpdateMovement(float deltaTime) {
    const Vector2 position = Owner().Position();
    const std::optional<Vector2> target = ChooseDirection(position);
    if (!Entity()->CanMove())
        _moveDirection = {};

    if (_moveDirection != Vector2()) {
        _currentMoveSpeed =
            _speedRamp.CalculateCurrentMoveSpeed(*Entity(), Protocol(), Entity()->GetMoveSpeed(), deltaTime);
        const Vector2 predicted = position + _moveDirection * _currentMoveSpeed * deltaTime;
        // The body keeps its velocity for a whole physics step, however short the frame.
        if (target) {
            // With 0.1 to go and a physics step of 0.02 s the cap is 5, which lands on the point.
            // A frame of 0.005 s taken as it is would allow 20 and run 0.4 in that step.
            const float seconds = std::max(deltaTime, Time::FIXED_DELTA_TIME);
            _currentMoveSpeed = std::min(_currentMoveSpeed, Math::Distance(position, *target) / seconds);
        }
        Protocol().NoteMove({HasNavPaths() ? *target : predicted, 0}, !HasNavPaths());
    }
    _body->SetVelocity(_moveDirection * _currentMoveSpeed);
}

std::optional<Vector2> RigidBodyEntityMovement2D::ChooseDirection(Vector2 position) {
    constexpr float CLIENT_TARGET_TOLERANCE = 0.001f;
    // A copy, so it outlives the pop_front and the reset below, and the caller can still aim at
    // the point.
    const std::optional<Vector2> target = HasNavPaths() ? _navPaths.front() : _clientTargetPosition;
    _moveDirection = Math::Normalize(target ? *target - position : _inputDirection);

    bool hasArrived = false;
    if (HasNavPaths()) {
        _tempMovementState |= MovementState::Forward;
        // At the default of 0.1, a point 0.08 away is dropped. Only dropping the last one counts
        // as arrival; with more to come, the next frame heads for the next point.
        if (Math::Distance(position, *target) < stoppingDistance)
            _navPaths.pop_front();
        else
            SetDirection2D(_moveDirection);
        hasArrived = !HasNavPaths();
    } else if (target && Math::Distance(position, *target) < CLIENT_TARGET_TOLERANCE) {
        _clientTargetPosition.reset();
        hasArrived = true;
    }
    if (hasArrived) {
        StopMoveFunction();
        _moveDirection = {};
    }
    return target;
}

void RigidBodyEntityMovement2D::SetDirection2D(Vector2 direction) {
    Protocol().published.direction2D = CompactDirection2D::From(direction);
}

void RigidBodyEntityMovement2D::StopMove() {
    Protocol().NoteStop();
    StopMoveFunction();
}

// Leaves _clientTargetPosition alone, so an entity that is told to stop still walks up to the last
// position reported for it. ClearTargets drops both kinds of target but keeps the speed ramp.
void RigidBodyEntityMovement2D::StopMoveFunction() {
    _navPaths.clear();
    _speedRamp.Reset();
}

void RigidBodyEntityMovement2D::ClearTargets() {
    _clientTargetPosition.reset();
    _navPaths.clear();
}

void RigidBodyEntityMovement2D::KeyMovement(Vector3 moveDirection, MovementState movementState) {
    if (!Protocol().CanSteer() || !Math::IsFinite(moveDirection))
        return;
    _inputDirection = moveDirection;
    _tempMovementState = movementState;
    // Zero keys leave the path alone, so releasing them does not break off a walk to a clicked
    // point.
    if (_inputDirection != Vector2())
        _navPaths.clear();
}

void RigidBodyEntityMovement2D::PointClickMovement(Vector3 position) {
    if (Protocol().CanSteer() && Math::IsFinite(position))
        SetMovePaths(position, true);
}

void RigidBodyEntityMovement2D::SetLookRotation(Quaternion rotation) {
    // On a path ChooseDirection sets the facing, so a look would be overwritten.
    if (Protocol().CanSteer() && Entity()->CanTurn() && !HasNavPaths())
        SetDirection2D(rotation * Math::FORWARD);
}

bool RigidBodyEntityMovement2D::FindGroundedPosition(Vector3 fromPosition, float, Vector3& result) {
    result = fromPosition;
    return true;
}

void RigidBodyEntityMovement2D::Place(Vector2 position) {
    Owner().SetPosition({position, 0});
    _body->SetVelocity({});
    if (BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton())
        manager->SetShouldPhysicSyncTransforms2D(true);
}

void RigidBodyEntityMovement2D::OnTeleport(Vector3 position, float, bool stillMoveAfterTeleport) {
    if (!stillMoveAfterTeleport)
        ClearTargets();
    Place(position);
}

void RigidBodyEntityMovement2D::ApplyServerTransform(const SyncTransformMessage& message) {
    Protocol().published.direction2D = message.direction2D;
    if (Protocol().IsBeyondGliding(message.position)) {
        _clientTargetPosition.reset();
        Place(message.position);
    } else {
        _clientTargetPosition = message.position;
    }
}

void RigidBodyEntityMovement2D::ReadSyncTransformAtServer(const SyncTransformMessage& message) {
    Protocol().published.direction2D = message.direction2D;
    // A server without a client checks each report, however small the step; a host walks there and
    // ignores the small ones.
    if (!IsClient())
        ValidatePosition(message);
    else if (Math::Distance(Owner().Position(), message.position) > MovementProtocol::MIN_GLIDE_DISTANCE)
        SetMovePaths(message.position, false);
}

void RigidBodyEntityMovement2D::ValidatePosition(const SyncTransformMessage& message) {
    const Vector2 position = Owner().Position();
    const Vector2 offset = Vector2(message.position) - position;
    const float distance = Math::Length(offset);
    _allowance.Grant(Protocol().TakeSecondsToValidate(message.timestamp),
                     Entity()->GetMoveSpeed(message.movementState, message.extraMovementState));
    if (_allowance.Covers(distance)) {
        _allowance.Accept(distance);
        Place(message.position);
    } else {
        // An offset of (3, 4) is 5 long; if Refuse returns 2, the entity is put (1.2, 1.6) further
        // on.
        Teleport({position + Math::Normalize(offset) * _allowance.Refuse(distance), 0}, {}, true);
    }
}

void RigidBodyEntityMovement2D::ReadMovementInputAtServer(const MovementInputMessage& message) {
    using enum EntityMovementInputState;
    _tempMovementState = message.movementState;
    Protocol().published.direction2D = message.direction2D;
    // A destination is sent only once, so an input that merely changes the gait leaves the path alone.
    if (Has(message.inputState, IsKeyMovement))
        _navPaths.clear();
    // With key movement the position is where the owner predicts itself to be, so it is followed
    // as a target; otherwise it is a destination and becomes the path.
    if (Has(message.inputState, PositionChanged | IsKeyMovement))
        _clientTargetPosition = message.position;
    else if (Has(message.inputState, PositionChanged))
        SetMovePaths(message.position, true);
    // Comes last, so a stop also ends a path that the same message has just set.
    if (Has(message.inputState, IsStopped))
        StopMoveFunction();
}

} // namespace Orvane
