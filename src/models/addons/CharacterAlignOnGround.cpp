/*
 * Casts a ray down from the character late in each frame, eases a stored tilt towards the slope it
 * hits, and writes the result to the root bone. The stored tilt carries over between frames, which
 * makes the turn gradual.
 */
#include "models/addons/CharacterAlignOnGround.h"

#include "engine/animation/Animated.h"
#include "engine/physics/Physics.h"

namespace Orvane {

void CharacterAlignOnGround::Describe(TypeBuilder<CharacterAlignOnGround>& type) {
    type.Field("rootBoneTransform", &CharacterAlignOnGround::rootBoneTransform);
    type.Field("rootBoneRotation", &CharacterAlignOnGround::rootBoneRotation);
    type.Field("alignOnGroundDistance", &CharacterAlignOnGround::alignOnGroundDistance);
    type.Field("alignOnGroundLayerMask", &CharacterAlignOnGround::alignOnGroundLayerMask);
    type.Field("alignSpeed", &CharacterAlignOnGround::alignSpeed);
}

void CharacterAlignOnGround::LateUpdate() {
    if (!rootBoneTransform)
        return;
    const std::optional<Engine::RaycastHit> ground = Engine::Physics::Raycast(
        Owner().Position(), Math::DOWN, alignOnGroundDistance, {alignOnGroundLayerMask, Engine::TriggerMode::Ignore});
    // Without ground in reach the target is no tilt, so the body eases back upright.
    const Quaternion tilt = ground ? Math::FromToRotation(Math::UP, ground->normal) : Quaternion();
    // The step is a share of the remaining turn: at speed 20, a frame of 0.01 s covers 0.2 of it.
    _aligningQuaternion = Math::Slerp(_aligningQuaternion, tilt, Time::DeltaTime() * alignSpeed);

    // A pose that was computed later would undo this.
    Engine::Animated::EnsurePoseOf(*rootBoneTransform);
    // Read from the right: the bone's level rotation, then the character's heading, then the tilt
    // in world space.
    rootBoneTransform->SetRotation(_aligningQuaternion * Math::AngleAxis(Owner().EulerAngles().y, Math::UP) *
                                   Math::Euler(rootBoneRotation));
}

} // namespace Orvane
