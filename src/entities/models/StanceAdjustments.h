#pragma once

#include "engine/physics/Colliders.h"
#include "entities/BaseGameEntityComponent.h"

namespace Orvane::Engine {
class CapsuleMover;
}

namespace Orvane {

/// The base of the components that have a setting for each way of holding the body.
template <class Settings>
class StanceAdjustment : public BaseGameEntityComponent<BaseGameEntity> {
public:
    Settings standSettings;
    Settings crouchSettings;
    Settings crawlSettings;
    Settings swimSettings;

protected:
    template <class Derived>
    static void DescribeStances(TypeBuilder<Derived>& type);

    const Settings& CurrentSettings() const;
};

/// The capsule of one stance.
struct StanceCapsule {
    Vector3 center;
    float radius = 0;
    float height = 0;
    /// A CapsuleMover is always upright.
    Engine::CapsuleCollider::Axis direction = Engine::CapsuleCollider::Axis::X;

    static void Describe(TypeBuilder<StanceCapsule>& type);
};

/// Reshapes the entity's capsule when it crouches, crawls, swims or stands up again.
class MovementColliderAdjustment : public StanceAdjustment<StanceCapsule> {
public:
    using Settings = StanceCapsule;

    static void Describe(TypeBuilder<MovementColliderAdjustment>& type);

    void EntityLateUpdate() override;
    /// Changes the object's CapsuleMover or, if it has none, its CapsuleCollider.
    void Apply(const Settings& settings);

private:
    const Settings* _applied = &standSettings;
};

/// Where an object belongs in one stance.
struct StanceOffset {
    Vector3 localPosition;

    static void Describe(TypeBuilder<StanceOffset>& type);
};

/// Slides an object, such as the camera's target, to its place for the entity's stance.
class MovementTransformAdjustment : public StanceAdjustment<StanceOffset> {
public:
    using Settings = StanceOffset;

    Ref<SceneObject> targetTransform;
    /// In units a second.
    float translateSpeed = 5;

    static void Describe(TypeBuilder<MovementTransformAdjustment>& type);

    void EntityUpdate() override;
    void EntityLateUpdate() override;
    void Apply(const Settings& settings) { _targetPosition = settings.localPosition; }

private:
    Vector3 _targetPosition;
};

} // namespace Orvane
