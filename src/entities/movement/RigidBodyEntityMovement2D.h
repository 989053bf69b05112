#pragma once

#include <deque>

#include "entities/movement/BaseEntityMovement.h"
#include "entities/movement/SpeedRamp.h"
#include "entities/movement/protocol/DistanceAllowance.h"

namespace Orvane::Engine {
class RigidBody2D;
}

namespace Orvane {

/// The top-down movement of a 2D game. It sets the velocity of the RigidBody2D on its object, which is added when there
/// is none, and walks straight at its destinations.
class RigidBodyEntityMovement2D : public BaseEntityMovement {
public:
    /// How near a destination counts as reached.
    float stoppingDistance = 0.1f;

    static void Describe(TypeBuilder<RigidBodyEntityMovement2D>& type);

    Engine::RigidBody2D* CacheRigidbody2D() const { return _body; }
    const std::deque<Vector2>& NavPaths() const { return _navPaths; }
    bool HasNavPaths() const { return !_navPaths.empty(); }

    void EntityAwake() override;
    void EntityUpdate() override;

    float StoppingDistance() const override { return stoppingDistance; }
    Vector2 Direction2D() const override { return Protocol().published.direction2D.ToVector(); }
    void SetDirection2D(Vector2 direction) override;
    float CurrentMoveSpeed() const override { return _currentMoveSpeed; }
    void StopMove() override;
    void KeyMovement(Vector3 moveDirection, MovementState movementState) override;
    void PointClickMovement(Vector3 position) override;
    void SetLookRotation(Quaternion rotation) override;
    Quaternion GetLookRotation() const override { return Math::LookRotation({Direction2D(), 0}); }
    void SetSmoothTurnSpeed(float speed) override {}
    float GetSmoothTurnSpeed() const override { return 0; }
    bool FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) override;

protected:
    virtual void UpdateMovement(float deltaTime);
    /// The place for a subclass that finds its way round walls.
    virtual void SetMovePaths(Vector2 position, bool useNavMesh) { _navPaths = {position}; }

    void ComponentOnEnable() override;
    void ComponentOnDisable() override;
    void OnSetOwnerClient(bool isOwnerClient) override;

    bool Is2D() const override { return true; }
    std::string_view LogTag() const override { return "RigidBodyEntityMovement2D"; }
    void OnTeleport(Vector3 position, float yAngle, bool stillMoveAfterTeleport) override;
    void ApplyServerTransform(const SyncTransformMessage& message) override;
    void ReadSyncTransformAtServer(const SyncTransformMessage& message) override;
    void ReadMovementInputAtServer(const MovementInputMessage& message) override;

    /// The points that are still to be reached.
    std::deque<Vector2> _navPaths;

private:
    void StopMoveFunction();
    void ClearTargets();
    /// Sets the direction of this frame, and returns the point that it leads to, if there is one.
    std::optional<Vector2> ChooseDirection(Vector2 position);
    void Place(Vector2 position);
    void ValidatePosition(const SyncTransformMessage& message);

    Ref<Engine::RigidBody2D> _body;
    /// On the server the owner's predicted position, on a client the server's.
    std::optional<Vector2> _clientTargetPosition;
    Vector2 _inputDirection;
    Vector2 _moveDirection;
    MovementState _tempMovementState = MovementState::None;
    float _currentMoveSpeed = 0;
    SpeedRamp _speedRamp;
    DistanceAllowance _allowance;
};

} // namespace Orvane
