#pragma once

#include "core/MovementState.h"
#include "engine/base/Math.h"

namespace Orvane {

class BaseGameEntity;

/// Steers an entity. The entity offers this itself, and forwards it to its own movement component or its vehicle's.
class IEntityMovement {
public:
    virtual ~IEntityMovement() = default;

    virtual BaseGameEntity* Entity() const = 0;

    /// How near a destination counts as reached.
    virtual float StoppingDistance() const = 0;
    virtual MovementState GetMovementState() const = 0;
    virtual ExtraMovementState GetExtraMovementState() const = 0;
    /// The facing in a 2D game. In 3D it is always (0, -1).
    virtual Engine::Vector2 Direction2D() const = 0;
    virtual void SetDirection2D(Engine::Vector2 direction) = 0;
    virtual float CurrentMoveSpeed() const = 0;

    virtual void StopMove() = 0;
    /// Walks in a direction until it is replaced; zero lets go of the keys.
    virtual void KeyMovement(Engine::Vector3 moveDirection, MovementState movementState) = 0;
    virtual void PointClickMovement(Engine::Vector3 position) = 0;
    /// The gait or stance that is wanted. The entity takes it whenever it is allowed to.
    virtual void SetExtraMovementState(ExtraMovementState extraMovementState) = 0;
    virtual void SetLookRotation(Engine::Quaternion rotation) = 0;
    virtual Engine::Quaternion GetLookRotation() const = 0;
    /// The share of the remaining angle that is turned in a second; 0 turns at once.
    virtual void SetSmoothTurnSpeed(float speed) = 0;
    virtual float GetSmoothTurnSpeed() const = 0;

    /// Server only.
    virtual void Teleport(Engine::Vector3 position, Engine::Quaternion rotation, bool stillMoveAfterTeleport) = 0;
    /// Looks for a place to stand near `fromPosition`, which is the result when there is none.
    virtual bool FindGroundedPosition(Engine::Vector3 fromPosition, float findDistance, Engine::Vector3& result) = 0;
};

} // namespace Orvane
