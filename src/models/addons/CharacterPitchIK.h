#pragma once

#include "core/Vocabulary.h"
#include "engine/animation/HumanoidBone.h"

namespace Orvane::Engine {
class Animator;
}

namespace Orvane {

class BaseCharacterEntity;

/// Turns one bone with the character's aim, so that the upper body looks up and down.
class CharacterPitchIK : public Component {
public:
    enum class Axis { X, Y, Z };

    /// The bone's own axis about which it pitches.
    Axis axis = Axis::Z;
    bool enableWhileStanding = true;
    bool enableWhileCrouching = true;
    bool enableWhileCrawling = true;
    bool enableWhileSwiming = true;
    Engine::HumanoidBone pitchBone = Engine::HumanoidBone::UpperChest;
    /// In degrees.
    Vector3 rotateOffset;
    bool inversePitch = true;
    /// How quickly the bone follows; 0 means at once.
    float lerpDamping = 25;
    /// In degrees either way; 0 means no limit.
    float maxAngle = 0;

    static void Describe(TypeBuilder<CharacterPitchIK>& type);

    /// `characterPitch` is in 0..360, where the upper half stands for negative angles.
    static Quaternion CalculatePitchRotation(float characterPitch, float deltaTime, Quaternion oldRotation, Axis axis,
                                             Vector3 rotateOffset, bool inversePitch, float lerpDamping,
                                             float maxAngle);

    /// Whether the bone is turned in the character's present stance.
    bool Enabling() const;
    Quaternion PitchRotation() const { return _pitchRotation; }
    BaseCharacterEntity* CharacterEntity() const { return _characterEntity; }
    Engine::Animator* GetAnimator() const { return _animator; }

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    /// Of no length at first, so that the first frame goes straight to its target.
    Quaternion _pitchRotation{0, 0, 0, 0};
    Ref<BaseCharacterEntity> _characterEntity;
    Ref<Engine::Animator> _animator;
};

/// A marker beside CharacterPitchIK, for add-ons to find. It does nothing itself.
class CharacterPitchIKManager : public Component {};

} // namespace Orvane
