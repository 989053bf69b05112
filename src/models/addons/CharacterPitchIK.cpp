/*
 * Computes a bone rotation from the character's pitch and writes it in LateUpdate, over the pose
 * the animator gave the bone. OnCreate finds the character and its animator, Enabling decides by
 * stance whether to act, and CalculatePitchRotation limits, orients and smooths the angle. The
 * last rotation is kept as the start of the next step.
 */
#include "models/addons/CharacterPitchIK.h"

#include "engine/animation/Animator.h"
#include "entities/characters/BaseCharacterEntity.h"

namespace Orvane {

void CharacterPitchIK::Describe(TypeBuilder<CharacterPitchIK>& type) {
    type.Field("axis", &CharacterPitchIK::axis);
    type.Field("enableWhileStanding", &CharacterPitchIK::enableWhileStanding);
    type.Field("enableWhileCrouching", &CharacterPitchIK::enableWhileCrouching);
    type.Field("enableWhileCrawling", &CharacterPitchIK::enableWhileCrawling);
    type.Field("enableWhileSwiming", &CharacterPitchIK::enableWhileSwiming);
    type.Field("pitchBone", &CharacterPitchIK::pitchBone);
    type.Field("rotateOffset", &CharacterPitchIK::rotateOffset);
    type.Field("inversePitch", &CharacterPitchIK::inversePitch);
    type.Field("lerpDamping", &CharacterPitchIK::lerpDamping);
    type.Field("maxAngle", &CharacterPitchIK::maxAngle);
}

Quaternion CharacterPitchIK::CalculatePitchRotation(float characterPitch, float deltaTime, Quaternion oldRotation,
                                                    Axis axis, Vector3 rotateOffset, bool inversePitch,
                                                    float lerpDamping, float maxAngle) {
    // Each half of the circle is limited on its own side. With maxAngle 60, a pitch of 90 becomes
    // 60, while 280, which stands for -80, becomes 300, which stands for -60.
    if (maxAngle > 0)
        characterPitch =
            characterPitch >= 180 ? std::max(characterPitch, 360 - maxAngle) : std::min(characterPitch, maxAngle);
    const Vector3 about = axis == Axis::X ? Math::LEFT : axis == Axis::Y ? Math::UP : Math::FORWARD;
    const Quaternion target =
        Math::Euler(about * (inversePitch ? -characterPitch : characterPitch)) * Math::Euler(rotateOffset);
    return lerpDamping > 0 ? Math::Lerp(oldRotation, target, deltaTime * lerpDamping) : target;
}

bool CharacterPitchIK::Enabling() const {
    if (!IsEnabled() || !_characterEntity || _characterEntity->IsDead())
        return false;
    // Water is tested before the stance, so a swimming character follows enableWhileSwiming even
    // if it also crouches or crawls.
    if (Has(_characterEntity->GetMovementState(), MovementState::IsUnderWater))
        return enableWhileSwiming;
    switch (_characterEntity->GetExtraMovementState()) {
    case ExtraMovementState::IsCrawling:
        return enableWhileCrawling;
    case ExtraMovementState::IsCrouching:
        return enableWhileCrouching;
    default:
        return enableWhileStanding;
    }
}

// Without a character among its parents the component switches itself off.
void CharacterPitchIK::OnCreate() {
    _characterEntity = FindInParents<BaseCharacterEntity>();
    if (_characterEntity)
        _animator = _characterEntity->FindInChildren<Engine::Animator>();
    else
        SetEnabled(false);
}

void CharacterPitchIK::LateUpdate() {
    // While disabled by stance or death, the stored rotation stays as it was, and smoothing
    // resumes from there.
    if (!Enabling())
        return;
    _pitchRotation = CalculatePitchRotation(_characterEntity->Pitch(), Time::DeltaTime(), _pitchRotation, axis,
                                            rotateOffset, inversePitch, lerpDamping, maxAngle);
    // A missing animator or bone skips the write alone; PitchRotation still reports the new value.
    if (SceneObject* bone = _animator ? _animator->Bone(pitchBone) : nullptr)
        bone->SetLocalRotation(_pitchRotation);
}

} // namespace Orvane
