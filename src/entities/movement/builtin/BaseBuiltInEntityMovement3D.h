/*
 * Declares a component that stands between an entity and its movement object. Steering and queries
 * go inward through Functions(), and the object reaches the body again through the interface, with
 * calls such as Move and RotateY. The concrete body is left to the derived class. Animator, mover
 * and movement object are filled in by EntityAwake, so whatever uses them has to come after it.
 */
#pragma once

#include "entities/movement/BaseEntityMovement.h"
#include "entities/movement/builtin/BuiltInEntityMovementFunctions3D.h"

namespace Orvane::Engine {
class CapsuleMover;
}

namespace Orvane {

/// A movement component that lends a capsule mover to the shared 3D movement, and leaves every decision to that.
class BaseBuiltInEntityMovement3D : public BaseEntityMovement,
                                    public IBuiltInEntityMovement3D,
                                    public BuiltInMovementSettings {
public:
    static void Describe(TypeBuilder<BaseBuiltInEntityMovement3D>& type);

    /// From the entity's creation on. It has its own copy of the settings.
    BuiltInEntityMovementFunctions3D& Functions() { return _functions.value(); }
    // Before EntityAwake the optional is empty, and value() throws std::bad_optional_access.
    const BuiltInEntityMovementFunctions3D& Functions() const { return _functions.value(); }
    Engine::Animator* CacheAnimator() const { return _cacheAnimator; }
    // This is a reference to the live queue: it shrinks as corners are reached and empties on a
    // stop, so copy it to keep it.
    const std::deque<Vector3>& NavPaths() const { return Functions().NavPaths(); }
    bool HasNavPaths() const { return Functions().HasNavPaths(); }

    void EntityAwake() override;
    void EntityStart() override;
    void EntityUpdate() override;

    // Read from the movement's own copy, not from the inherited field of the same name.
    float StoppingDistance() const override { return Functions().settings.stoppingDistance; }
    float CurrentMoveSpeed() const override { return Functions().CurrentMoveSpeed(); }
    void StopMove() override { Functions().StopMove(); }
    void KeyMovement(Vector3 moveDirection, MovementState movementState) override;
    void PointClickMovement(Vector3 position) override { Functions().PointClickMovement(position); }
    void SetLookRotation(Quaternion rotation) override { Functions().SetLookRotation(rotation); }
    Quaternion GetLookRotation() const override { return Functions().GetLookRotation(); }
    void SetSmoothTurnSpeed(float speed) override { Functions().SetSmoothTurnSpeed(speed); }
    float GetSmoothTurnSpeed() const override { return Functions().GetSmoothTurnSpeed(); }
    bool FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) override;

    void Move(Vector3 motion) override;
    void RotateY(float yAngle) override { SetYaw(yAngle); }
    // Called when the countdown of a jump has run out, after the vertical speed has been set; a
    // derived class can react here.
    void OnJumpForceApplied() override {}

protected:
    /// Finds or adds the mover and whatever else the body needs.
    virtual Engine::CapsuleMover& SetUpBody() = 0;
    // Null until EntityAwake has called SetUpBody.
    Engine::CapsuleMover* Mover() const { return _mover; }

    void ComponentOnEnable() override;
    void ComponentOnDisable() override;
    void OnSetOwnerClient(bool isOwnerClient) override;

    std::string_view LogTag() const override { return BuiltInEntityMovementFunctions3D::LOG_TAG; }
    void OnTeleport(Vector3 position, float yAngle, bool stillMoveAfterTeleport) override;
    void ApplyServerTransform(const SyncTransformMessage& message) override;
    void ReadSyncTransformAtServer(const SyncTransformMessage& message) override;
    void ReadMovementInputAtServer(const MovementInputMessage& message) override;

private:
    Ref<Engine::Animator> _cacheAnimator;
    Ref<Engine::CapsuleMover> _mover;
    // Optional because its constructor needs the entity, the animator and the protocol, which are
    // brought together in EntityAwake.
    std::optional<BuiltInEntityMovementFunctions3D> _functions;
};

} // namespace Orvane
