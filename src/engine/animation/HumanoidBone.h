/*
 * Numbers the bones from 0 without gaps, so that a bone's value can index a table of
 * HUMANOID_BONE_COUNT entries. Animator also looks bones up by these enumerator names, so renaming
 * one changes which bone of a rig it finds.
 */
#pragma once

#include <cstdint>

namespace Orvane::Engine {

/// The bones that human-like skeletons have in common. Finger joints count from the knuckle.
enum class HumanoidBone : uint8_t {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    Jaw,
    LeftEye,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    LeftThumb1,
    LeftThumb2,
    LeftThumb3,
    LeftIndex1,
    LeftIndex2,
    LeftIndex3,
    LeftMiddle1,
    LeftMiddle2,
    LeftMiddle3,
    LeftRing1,
    LeftRing2,
    LeftRing3,
    LeftLittle1,
    LeftLittle2,
    LeftLittle3,
    RightEye,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    RightThumb1,
    RightThumb2,
    RightThumb3,
    RightIndex1,
    RightIndex2,
    RightIndex3,
    RightMiddle1,
    RightMiddle2,
    RightMiddle3,
    RightRing1,
    RightRing2,
    RightRing3,
    RightLittle1,
    RightLittle2,
    RightLittle3,
    UpperChest,
};

// UpperChest is 54, which makes 55 bones. The count holds only while UpperChest stays last.
inline constexpr int HUMANOID_BONE_COUNT = static_cast<int>(HumanoidBone::UpperChest) + 1;

} // namespace Orvane::Engine
