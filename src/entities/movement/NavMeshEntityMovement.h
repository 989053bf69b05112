/*
 * Holds the agent, the yaw and the walking state behind movement on a navigation mesh. EntityAwake
 * fills _agent, and StoppingDistance, CurrentMoveSpeed and the enable hooks use it unchecked, so
 * they need EntityAwake to have run. Steering calls leave a direction or a destination behind,
 * which EntityUpdate then carries out or notes frame by frame.
 */
#pragma once

#include "engine/navigation/NavAgent.h"
#include "entities/movement/BaseEntityMovement.h"
#include "entities/movement/YawTurner.h"
#include "entities/movement/protocol/DistanceAllowance.h"

namespace Orvane {

/// Moves an entity with the NavAgent on its object, which is added when there is none. It is the cheapest movement, and
/// has no gravity, jumping, swimming or platforms.
class NavMeshEntityMovement : public BaseEntityMovement {
public:
    // EntityUpdate writes one of these two to the agent every frame, so a value set straight on
    // the agent does not last.
    Engine::NavAgent::Avoidance obstacleAvoidanceWhileMoving = Engine::NavAgent::Avoidance::Medium;
    Engine::NavAgent::Avoidance obstacleAvoidanceWhileStationary = Engine::NavAgent::Avoidance::None;

    static void Describe(TypeBuilder<NavMeshEntityMovement>& type);

    Engine::NavAgent* CacheNavMeshAgent() const { return _agent; }

    void EntityAwake() override;
    void EntityStart() override;
    void EntityUpdate() override;

    float StoppingDistance() const override { return _agent->stoppingDistance; }
    float CurrentMoveSpeed() const override { return _agent->IsStopped() ? 0 : _agent->speed; }
    void StopMove() override;
    void KeyMovement(Vector3 moveDirection, MovementState movementState) override;
    void PointClickMovement(Vector3 position) override;
    void SetLookRotation(Quaternion rotation) override;
    // Only the yaw counts; pitch and roll are dropped.
    Quaternion GetLookRotation() const override { return Math::Euler(0, Owner().EulerAngles().y, 0); }
    void SetSmoothTurnSpeed(float speed) override { _yaw.turnSpeed = speed; }
    float GetSmoothTurnSpeed() const override { return _yaw.turnSpeed; }
    bool FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) override;

protected:
    // The agent goes on and off with the movement, so it does not pull at an entity that rides a
    // vehicle.
    void ComponentOnEnable() override { _agent->SetEnabled(true); }
    void ComponentOnDisable() override { _agent->SetEnabled(false); }

    std::string_view LogTag() const override { return "NavMeshEntityMovement"; }
    void OnTeleport(Vector3 position, float yAngle, bool stillMoveAfterTeleport) override;
    void ApplyServerTransform(const SyncTransformMessage& message) override;
    void ReadSyncTransformAtServer(const SyncTransformMessage& message) override;
    void ReadMovementInputAtServer(const MovementInputMessage& message) override;

private:
    void StopMoveFunction();
    void SetMovePaths(Vector3 position);
    void Predict(float deltaTime);
    void SnapYaw(float yAngle);
    void ApplyReportedYaw(const MovementMessage& message);
    void ValidatePosition(const SyncTransformMessage& message);

    Ref<Engine::NavAgent> _agent;
    // SnapYaw sets this together with the object's yaw; setting only the object would be undone by
    // the next EntityUpdate.
    YawTurner _yaw;
    DistanceAllowance _allowance;
    // Keys and a destination cancel each other.
    std::optional<Vector3> _inputDirection;
    // Arrival leaves this set; a stop, a new key direction or a teleport clears it.
    bool _moveByDestination = false;
};

} // namespace Orvane
