/*
 * Drives an entity over the navigation mesh through its NavAgent, which is either shifted a little
 * each frame for keys or given a destination to walk to. EntityUpdate runs the cycle: it sets the
 * agent's speed and avoidance, lets a peer that may predict move and note its movement in the
 * protocol, then turns the entity. Messages from the owner are checked or followed on the server,
 * and a client glides or warps to the server's position. Setting a key direction clears the
 * destination walk, and the other way round.
 */
#include "entities/movement/NavMeshEntityMovement.h"

#include "engine/navigation/Navigation.h"
#include "entities/movement/Ground.h"

namespace Orvane {

void NavMeshEntityMovement::Describe(TypeBuilder<NavMeshEntityMovement>& type) {
    type.Base<BaseEntityMovement>();
    type.Field("obstacleAvoidanceWhileMoving", &NavMeshEntityMovement::obstacleAvoidanceWhileMoving);
    type.Field("obstacleAvoidanceWhileStationary", &NavMeshEntityMovement::obstacleAvoidanceWhileStationary);
}

void NavMeshEntityMovement::EntityAwake() {
    BaseEntityMovement::EntityAwake();
    _agent = GetOrAddComponent<Engine::NavAgent>();
    MakeRigidBodyKinematic();
    _yaw.Snap(Owner().EulerAngles().y);
    StopMoveFunction();
}

void NavMeshEntityMovement::EntityStart() {
    BaseEntityMovement::EntityStart();
    _yaw.Adopt(Owner().EulerAngles().y);
}

void NavMeshEntityMovement::EntityUpdate() {
    _agent->speed = Entity()->GetMoveSpeed();
    // An agent that arrives is not marked as stopped here, so the remaining distance has to be
    // tested as well.
    const bool isStationary = _agent->IsStopped() || _agent->RemainingDistance() <= _agent->stoppingDistance;
    _agent->avoidance = isStationary ? obstacleAvoidanceWhileStationary : obstacleAvoidanceWhileMoving;

    if (CanPredictMovement())
        Predict(Time::DeltaTime());
    // Predict has set the yaw to turn to by now, and the input below takes the rotation after this
    // frame's turn.
    _yaw.Update(Time::DeltaTime());
    SetYaw(_yaw.Angle());
    SetInputRotation(*Entity(), Protocol().currentInput, Owner().Rotation());
}

void NavMeshEntityMovement::Predict(float deltaTime) {
    if (_inputDirection)
        _agent->Move(*_inputDirection * _agent->speed * deltaTime);
    // Without keys the agent's own velocity gives the heading, so the entity also turns along a
    // path. A zero heading publishes IsGrounded alone; any other adds Forward, never a sideways or
    // backward state.
    const Vector3 heading = _inputDirection.value_or(_agent->Velocity());
    if (Entity()->CanTurn())
        _yaw.FaceAlong(heading);

    MovementProtocol& protocol = Protocol();
    protocol.Publish(MovementState::IsGrounded | (heading != Vector3() ? MovementState::Forward : MovementState::None));
    SetInputMovementState(*Entity(), protocol.currentInput, GetMovementState());
    SetInputExtraMovementState(*Entity(), protocol.currentInput, GetExtraMovementState());
    // For keys the point is where the entity stands now, for a destination it is the goal, and the
    // flag tells the two apart.
    if (_inputDirection)
        protocol.NoteMove(Owner().Position(), true);
    else if (_moveByDestination)
        protocol.NoteMove(_agent->Destination(), false);
}

void NavMeshEntityMovement::StopMove() {
    Protocol().NoteStop();
    StopMoveFunction();
}

// Stops without a note in the protocol, which is why the server's input handler calls this and not
// StopMove.
void NavMeshEntityMovement::StopMoveFunction() {
    _inputDirection.reset();
    _moveByDestination = false;
    _agent->SetStopped(true);
}

void NavMeshEntityMovement::KeyMovement(Vector3 moveDirection, MovementState) {
    if (!Entity()->CanMove() || !Math::IsFinite(moveDirection))
        return;
    if (moveDirection == Vector3()) {
        // Letting go of the keys ends only key movement; a walk to a destination goes on.
        _inputDirection.reset();
    } else if (CanPredictMovement()) {
        // Has to come before the assignment, as it also clears _inputDirection.
        StopMoveFunction();
        _inputDirection = moveDirection;
    }
}

void NavMeshEntityMovement::PointClickMovement(Vector3 position) {
    if (CanPredictMovement())
        SetMovePaths(position);
}

void NavMeshEntityMovement::SetMovePaths(Vector3 position) {
    if (!Entity()->CanMove())
        return;
    _inputDirection.reset();
    _moveByDestination = true;
    // Resuming after a refusal would take up a path that was given up long ago.
    if (_agent->SetDestination(position))
        _agent->SetStopped(false);
}

void NavMeshEntityMovement::SetLookRotation(Quaternion rotation) {
    if (Protocol().CanSteer() && Entity()->CanTurn())
        _yaw.Look(rotation);
}

bool NavMeshEntityMovement::FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) {
    const std::optional<Vector3> nearest = Engine::Navigation::FindNearest(fromPosition, findDistance);
    result = nearest.value_or(fromPosition);
    return nearest.has_value();
}

void NavMeshEntityMovement::OnTeleport(Vector3 position, float yAngle, bool stillMoveAfterTeleport) {
    _inputDirection.reset();
    _moveByDestination = false;
    // Read before the warp, so that the walk can be taken up again from the new place.
    const std::optional<Vector3> destination = _agent->HasPath() ? std::optional(_agent->Destination()) : std::nullopt;
    _agent->Warp(position);
    if (!stillMoveAfterTeleport)
        _agent->SetStopped(true);
    else if (destination)
        _agent->SetDestination(*destination);
    SnapYaw(yAngle);
}

void NavMeshEntityMovement::SnapYaw(float yAngle) {
    _yaw.Snap(yAngle);
    SetYaw(yAngle);
}

void NavMeshEntityMovement::ApplyReportedYaw(const MovementMessage& message) {
    // On a host somebody is watching.
    if (IsClient())
        _yaw.Follow(GetDecompressedAngle(message.compressedYaw));
    else
        SnapYaw(GetDecompressedAngle(message.compressedYaw));
}

void NavMeshEntityMovement::ApplyServerTransform(const SyncTransformMessage& message) {
    const float yAngle = GetDecompressedAngle(message.compressedYaw);
    if (Protocol().IsBeyondGliding(message.position)) {
        _agent->Warp(message.position);
        SnapYaw(yAngle);
    } else {
        _yaw.Follow(yAngle);
        SetMovePaths(message.position);
    }
}

void NavMeshEntityMovement::ReadSyncTransformAtServer(const SyncTransformMessage& message) {
    // Comes before the distance test, so that turning on the spot is applied too. The test leaves
    // out height: a report 3 above the same ground point moves nothing.
    ApplyReportedYaw(message);
    if (GroundDistance(Owner().Position(), message.position) <= MovementProtocol::MIN_GLIDE_DISTANCE)
        return;
    if (IsClient())
        SetMovePaths(message.position);
    else
        ValidatePosition(message);
}

void NavMeshEntityMovement::ValidatePosition(const SyncTransformMessage& message) {
    const Vector3 offset = OverGround(message.position - Owner().Position());
    const float distance = Math::Length(offset);
    _allowance.Grant(Protocol().TakeSecondsToValidate(message.timestamp),
                     Entity()->GetMoveSpeed(message.movementState, message.extraMovementState));
    if (_allowance.Covers(distance)) {
        _allowance.Accept(distance);
        _agent->Warp(message.position);
    } else {
        // Refuse yields the length that the entity may still go. For an offset of (6, 0, 8), which
        // is 10 long, a result of 5 puts it (3, 0, 4) further on. The offset is not zero here,
        // since the caller has dropped the small ones.
        Teleport(Owner().Position() + Math::Normalize(offset) * _allowance.Refuse(distance), _yaw.Rotation(), true);
    }
}

void NavMeshEntityMovement::ReadMovementInputAtServer(const MovementInputMessage& message) {
    if (Has(message.inputState, EntityMovementInputState::PositionChanged))
        SetMovePaths(message.position);
    if (Has(message.inputState, EntityMovementInputState::RotationChanged))
        ApplyReportedYaw(message);
    if (Has(message.inputState, EntityMovementInputState::IsStopped))
        StopMoveFunction();
}

} // namespace Orvane
