/*
 * Chooses one of four settings from the entity's movement state and applies it in the late update,
 * to a capsule's shape or to an object's target position. The capsule is touched only when the
 * choice changes. The target position is stored every time, and EntityUpdate moves the object
 * towards it step by step.
 */
#include "entities/models/StanceAdjustments.h"

#include "engine/physics/CapsuleMover.h"
#include "entities/BaseGameEntity.h"

namespace Orvane {

// These template definitions are visible in this source file alone, which is enough for the two
// components below. A component elsewhere could not instantiate them from the header.
template <class Settings>
template <class Derived>
void StanceAdjustment<Settings>::DescribeStances(TypeBuilder<Derived>& type) {
    type.Field("standSettings", &StanceAdjustment::standSettings);
    type.Field("crouchSettings", &StanceAdjustment::crouchSettings);
    type.Field("crawlSettings", &StanceAdjustment::crawlSettings);
    type.Field("swimSettings", &StanceAdjustment::swimSettings);
}

template <class Settings>
const Settings& StanceAdjustment<Settings>::CurrentSettings() const {
    // Water is checked first, so crouching under water gives swimSettings. Sprinting and walking
    // on land both end in standSettings.
    if (Has(Entity()->GetMovementState(), MovementState::IsUnderWater))
        return swimSettings;
    switch (Entity()->GetExtraMovementState()) {
    case ExtraMovementState::IsCrawling:
        return crawlSettings;
    case ExtraMovementState::IsCrouching:
        return crouchSettings;
    default:
        return standSettings;
    }
}

void StanceCapsule::Describe(TypeBuilder<StanceCapsule>& type) {
    type.Field("center", &StanceCapsule::center);
    type.Field("radius", &StanceCapsule::radius);
    type.Field("height", &StanceCapsule::height);
    type.Field("direction", &StanceCapsule::direction);
}

void MovementColliderAdjustment::Describe(TypeBuilder<MovementColliderAdjustment>& type) {
    DescribeStances(type);
}

void MovementColliderAdjustment::EntityLateUpdate() {
    const Settings& settings = CurrentSettings();
    // Compares addresses, not values, so editing the current stance's numbers needs a direct call
    // to Apply. As _applied starts at standSettings, the capsule keeps its own shape until the
    // first change of stance.
    if (std::exchange(_applied, &settings) != &settings)
        Apply(settings);
}

void MovementColliderAdjustment::Apply(const Settings& settings) {
    // The mover takes precedence, and a collider beside it is then left unchanged. With neither
    // component nothing happens.
    if (auto* mover = GetComponent<Engine::CapsuleMover>()) {
        mover->SetShape(settings.radius, settings.height, settings.center,
                        {.resolvePenetration = true, .updateGrounded = true});
    } else if (auto* collider = GetComponent<Engine::CapsuleCollider>()) {
        collider->SetCenter(settings.center);
        collider->SetRadius(settings.radius);
        collider->SetHeight(settings.height);
        collider->SetAxis(settings.direction);
    }
}

void StanceOffset::Describe(TypeBuilder<StanceOffset>& type) {
    type.Field("localPosition", &StanceOffset::localPosition);
    type.Shorthand("localPosition");
}

void MovementTransformAdjustment::Describe(TypeBuilder<MovementTransformAdjustment>& type) {
    DescribeStances(type);
    type.Field("targetTransform", &MovementTransformAdjustment::targetTransform);
    type.Field("translateSpeed", &MovementTransformAdjustment::translateSpeed);
}

void MovementTransformAdjustment::EntityUpdate() {
    // Limits the move to translateSpeed times the frame time: at speed 5 and a frame of 0.02
    // seconds, at most 0.1 units.
    if (targetTransform)
        targetTransform->SetLocalPosition(
            Math::MoveTowards(targetTransform->LocalPosition(), _targetPosition, translateSpeed * Time::DeltaTime()));
}

void MovementTransformAdjustment::EntityLateUpdate() {
    // Needs no check for a change, because Apply only stores a position. New values in the current
    // settings are therefore picked up too.
    Apply(CurrentSettings());
}

} // namespace Orvane
