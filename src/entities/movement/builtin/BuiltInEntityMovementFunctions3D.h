#pragma once

#include <deque>

#include "core/Vocabulary.h"
#include "entities/movement/SpeedRamp.h"
#include "entities/movement/YawTurner.h"
#include "entities/movement/builtin/BuiltInMovementSettings.h"
#include "entities/movement/builtin/IBuiltInEntityMovement3D.h"
#include "entities/movement/protocol/DistanceAllowance.h"
#include "entities/movement/protocol/MovementProtocol.h"

namespace Orvane::Engine {
class Animator;
class Collider;
} // namespace Orvane::Engine

namespace Orvane {

/// Walking, turning, jumping, falling, swimming and riding platforms, for any body. The same code predicts on the
/// owner, decides on the server and shows the entity to everyone else.
class BuiltInEntityMovementFunctions3D {
public:
    static constexpr std::string_view LOG_TAG = "BuiltInEntityMovementFunctions3D";

    BuiltInMovementSettings settings;

    /// `animator` may be null.
    BuiltInEntityMovementFunctions3D(BaseGameEntity& entity, Engine::Animator* animator,
                                     IBuiltInEntityMovement3D& entityMovement, MovementProtocol& protocol);

    float CurrentMoveSpeed() const { return _currentMoveSpeed; }
    /// The points that are still to be reached.
    const std::deque<Vector3>& NavPaths() const { return _navPaths; }
    bool HasNavPaths() const { return !_navPaths.empty(); }

    float GetHorizontalMoveSpeed() const;
    float GetVericalMoveSpeed(bool falling) const;
    float CalculateJumpVerticalSpeed() const;

    void EntityStart();
    void ComponentEnabled() { _verticalVelocity = 0; }
    /// Forgets where it was heading.
    void ClearTargets();

    void StopMove();
    void StopMoveFunction();
    void KeyMovement(Vector3 moveDirection, MovementState movementState);
    void PointClickMovement(Vector3 position);
    void SetLookRotation(Quaternion rotation);
    Quaternion GetLookRotation() const { return _yaw.Rotation(); }
    void SetSmoothTurnSpeed(float speed) { _yaw.turnSpeed = speed; }
    float GetSmoothTurnSpeed() const { return _yaw.turnSpeed; }
    bool FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) const;

    // What the engine tells the component.
    void OnTriggerEnter(Engine::Collider& other);
    void OnTriggerStay(Engine::Collider& other);
    void OnTriggerExit(Engine::Collider& other);
    void OnBodyHit(Vector3 point, SceneObject& object);
    void OnRootMotion();

    // A frame, in this order.
    void UpdateMovement(float deltaTime);
    void UpdateRotation(float deltaTime);
    void AfterMovementUpdate();

    // What the protocol has accepted.
    void OnTeleport(Vector3 position, float yAngle, bool stillMoveAfterTeleport);
    void ApplyServerTransform(const SyncTransformMessage& message);
    void ReadSyncTransformAtServer(const SyncTransformMessage& message);
    void ReadMovementInputAtServer(const MovementInputMessage& message);

private:
    /// What the stages of one frame's movement hand on to each other.
    struct Frame {
        float deltaTime = 0;
        Vector3 position;
        bool isAirborne = false;
        /// The point of the path, or the reported position, that is being walked to.
        std::optional<Vector3> target;
        float maxSpeed = 0;
        Vector3 velocity;
    };

    bool WaterCheck() const;
    void SenseSurroundings(Frame& frame);
    void ChooseDirection(Frame& frame);
    void UpdateVerticalVelocity(float deltaTime);
    void StartJump();
    float JumpForceDelay() const;
    void Walk(Frame& frame);
    void UpdatePause(Frame& frame);
    void Swim(Frame& frame);
    bool IsMovedByAnimation(bool isAirborne) const;
    /// What the ground adds: a platform's own velocity, and the pull that keeps the feet on it.
    Vector3 TakeGroundVelocity(float deltaTime);

    /// Where the navigation mesh knows no way, the old path stays.
    void SetMovePaths(Vector3 position, bool useNavMesh);
    void Place(Vector3 position);
    void SnapYaw(float yAngle);
    void ApplyReportedYaw(const MovementMessage& message);
    void ValidatePosition(const SyncTransformMessage& message);

    BaseGameEntity& _entity;
    Ref<Engine::Animator> _animator;
    IBuiltInEntityMovement3D& _entityMovement;
    MovementProtocol& _protocol;

    // Where it is heading; the first of these that exists counts.
    std::deque<Vector3> _navPaths;
    /// On the server the owner's predicted position, on a client the server's.
    std::optional<Vector3> _clientTargetPosition;
    Vector3 _inputDirection;

    MovementState _tempMovementState = MovementState::None;
    Vector3 _moveDirection;
    float _currentMoveSpeed = 0;
    SpeedRamp _speedRamp;
    YawTurner _yaw;

    bool _isGrounded = true;
    bool _isUnderWater = false;
    float _airborneElapsed = 0;
    float _verticalVelocity = 0;
    Vector3 _velocityBeforeAirborne;
    /// A jump has been asked for by key.
    bool _isJumping = false;
    /// Set from the start of a jump until it leaves the ground.
    std::optional<float> _applyJumpForceCountDown;

    float _pauseMovementCountDown = 0;
    bool _previouslyAirborne = false;
    bool _previouslyCrawling = false;

    Ref<Engine::Collider> _waterCollider;
    Ref<SceneObject> _groundedTransform;
    Vector3 _previousPlatformPosition;

    DistanceAllowance _horizontalAllowance;
    DistanceAllowance _verticalAllowance;
};

} // namespace Orvane
