/*
 * Handles positions and input that arrive from other peers, and teleports. A client glides to what
 * the server sends or is placed there when it is too far off. The server walks to reported places,
 * or checks them against distance allowances, depending on the message and on whether it is also a
 * client. Place and SnapYaw make the immediate changes, while targets and paths are left for the
 * next update.
 */
#include "entities/movement/builtin/BuiltInEntityMovementFunctions3D.h"

#include "entities/BaseGameEntity.h"
#include "entities/movement/Ground.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void BuiltInEntityMovementFunctions3D::Place(Vector3 position) {
    _entity.Owner().SetPosition(position);
    if (BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton())
        manager->SetShouldPhysicSyncTransforms(true);
}

void BuiltInEntityMovementFunctions3D::SnapYaw(float yAngle) {
    _yaw.Snap(yAngle);
    // Turns the body now, not with the next UpdateRotation.
    _entityMovement.RotateY(yAngle);
}

void BuiltInEntityMovementFunctions3D::OnTeleport(Vector3 position, float yAngle, bool stillMoveAfterTeleport) {
    if (!stillMoveAfterTeleport)
        ClearTargets();
    // A fall from before the teleport must not go on at the new place.
    _airborneElapsed = 0;
    _verticalVelocity = 0;
    Place(position);
    SnapYaw(yAngle);
}

void BuiltInEntityMovementFunctions3D::ApplyServerTransform(const SyncTransformMessage& message) {
    const float yAngle = GetDecompressedAngle(message.compressedYaw);
    _clientTargetPosition.reset();
    if (_protocol.IsBeyondGliding(message.position)) {
        Place(message.position);
        SnapYaw(yAngle);
        return;
    }
    _yaw.Follow(yAngle);
    // A smaller difference is left as it is, so the body does not creep after tiny corrections.
    if (GroundDistance(_entity.Owner().Position(), message.position) > MovementProtocol::MIN_GLIDE_DISTANCE)
        _clientTargetPosition = message.position;
}

void BuiltInEntityMovementFunctions3D::ApplyReportedYaw(const MovementMessage& message) {
    // On a host somebody is watching.
    if (_entity.IsClient())
        _yaw.Follow(GetDecompressedAngle(message.compressedYaw));
    else
        SnapYaw(GetDecompressedAngle(message.compressedYaw));
}

void BuiltInEntityMovementFunctions3D::ReadSyncTransformAtServer(const SyncTransformMessage& message) {
    ApplyReportedYaw(message);
    // On a host the body glides straight to the report, without the nav mesh; a server without a
    // client checks the report and places the body at once.
    if (!_entity.IsClient())
        ValidatePosition(message);
    else if (Math::Distance(_entity.Owner().Position(), message.position) > MovementProtocol::MIN_GLIDE_DISTANCE)
        SetMovePaths(message.position, false);
}

void BuiltInEntityMovementFunctions3D::ValidatePosition(const SyncTransformMessage& message) {
    const Vector3 position = _entity.Owner().Position();
    const Vector3 offset = message.position - position;
    const float horizontal = Math::Length(OverGround(offset));
    const float vertical = std::abs(offset.y);
    // Taken once for both allowances, so that each is granted the same span of time.
    const float seconds = _protocol.TakeSecondsToValidate(message.timestamp);
    _horizontalAllowance.Grant(seconds, _entity.GetMoveSpeed(message.movementState, message.extraMovementState));
    _verticalAllowance.Grant(seconds, GetVericalMoveSpeed(offset.y < 0));

    // Both are tested before either is charged, so a report refused for its height does not use up
    // horizontal allowance.
    if (_horizontalAllowance.Covers(horizontal) && _verticalAllowance.Covers(vertical)) {
        _horizontalAllowance.Accept(horizontal);
        _verticalAllowance.Accept(vertical);
        Place(message.position);
        return;
    }

    // Goes toward the report only as far as was granted: if 3 ahead was reported and Refuse
    // returns 1, the body ends 1 ahead.
    const Vector3 allowed = position + Math::Normalize(OverGround(offset)) * _horizontalAllowance.Refuse(horizontal) +
                            Math::UP * Math::Sign(offset.y) * _verticalAllowance.Refuse(vertical);
    if (_protocol.BeginTeleport(LOG_TAG, allowed, true))
        OnTeleport(allowed, _yaw.Angle(), true);
}

void BuiltInEntityMovementFunctions3D::ReadMovementInputAtServer(const MovementInputMessage& message) {
    using enum EntityMovementInputState;
    _tempMovementState = message.movementState;
    _clientTargetPosition.reset();
    if (Has(message.inputState, PositionChanged | IsKeyMovement)) {
        _navPaths.clear();
        _clientTargetPosition = message.position;
    } else if (Has(message.inputState, PositionChanged)) {
        SetMovePaths(message.position, true);
    }
    if (Has(message.inputState, RotationChanged))
        ApplyReportedYaw(message);
    // Comes last so that it also drops a path set above. A key movement target remains, and the
    // body still walks to the last reported place.
    if (Has(message.inputState, IsStopped))
        StopMoveFunction();
}

} // namespace Orvane
