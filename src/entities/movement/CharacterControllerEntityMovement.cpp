/*
 * Backs the 3D entity movement with a CapsuleMover and adds a second ground test of its own, for
 * when the mover's answer may be out of date.
 */
#include "entities/movement/CharacterControllerEntityMovement.h"

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Physics.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void CharacterControllerEntityMovement::Describe(TypeBuilder<CharacterControllerEntityMovement>& type) {
    type.Base<BaseBuiltInEntityMovement3D>();
    type.Field("stickGroundForce", &BuiltInMovementSettings::stickGroundForce);
}

Engine::CapsuleMover& CharacterControllerEntityMovement::SetUpBody() {
    return *GetOrAddComponent<Engine::CapsuleMover>();
}

bool CharacterControllerEntityMovement::GroundCheck() {
    if (Mover()->IsGrounded())
        return true;

    // The mover knows only of its last move, which a teleport may have made stale.
    const float radius = Mover()->Radius();
    const Vector3 scale = Owner().LocalScale();
    std::array<Ref<Engine::Collider>, 4> touched;
    // With a uniform scale the sphere's lowest point rests on the entity's position: radius 0.3 at
    // scale 2 puts the centre 0.6 up with a radius of 0.6. Colliders inside the entity's own
    // object are filtered out below, or it would stand on itself.
    const int count = Engine::Physics::OverlapSphere(
        Owner().Position() + Math::UP * (radius * scale.y), radius * std::max(scale.x, scale.z), touched,
        {GameInstance::Singleton()->GetGameEntityGroundDetectionLayerMask(), Engine::TriggerMode::Ignore});
    return std::ranges::any_of(std::span(touched).first(count),
                               [&](const Engine::Collider* collider) { return !collider->Owner().IsInside(Owner()); });
}

Bounds CharacterControllerEntityMovement::GetBounds() {
    return Mover()->GetBounds();
}

} // namespace Orvane
