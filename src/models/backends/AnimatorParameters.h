/*
 * Holds the names by which model code addresses state-machine parameters, so that the strings are
 * spelled in one place. They fall into three groups: shared, for 2D and for 3D. A string here has
 * to equal the parameter's name in the machine; changing one means changing the other.
 */
#pragma once

#include "engine/animation/states/AnimationName.h"

/// The parameters through which the state-machine models steer their machines.
namespace Orvane::AnimatorParameters {

// Being inline, each constant is one object across all the sources that include it.
inline constexpr Engine::AnimationName ANIM_IS_DEAD = "IsDead";
inline constexpr Engine::AnimationName ANIM_MOVE_SPEED = "MoveSpeed";
inline constexpr Engine::AnimationName ANIM_DO_ACTION = "DoAction";
inline constexpr Engine::AnimationName ANIM_IS_CASTING_SKILL = "IsCastingSkill";
inline constexpr Engine::AnimationName ANIM_MOVE_CLIP_MULTIPLIER = "MoveSpeedMultiplier";
inline constexpr Engine::AnimationName ANIM_ACTION_CLIP_MULTIPLIER = "ActionSpeedMultiplier";

// In 2D only.
inline constexpr Engine::AnimationName ANIM_DIRECTION_X = "DirectionX";
// Direction takes two parameters, one for each axis, so both are needed to describe a diagonal.
inline constexpr Engine::AnimationName ANIM_DIRECTION_Y = "DirectionY";

// In 3D only.
inline constexpr Engine::AnimationName ANIM_IS_GROUNDED = "IsGrounded";
inline constexpr Engine::AnimationName ANIM_IS_UNDER_WATER = "IsUnderWater";
inline constexpr Engine::AnimationName ANIM_SIDE_MOVE_SPEED = "SideMoveSpeed";
/// 0 standing, 1 crouching, 2 crawling.
inline constexpr Engine::AnimationName ANIM_MOVE_TYPE = "MoveType";
// Begins with the whole of "DoAction" but is a separate parameter, so names have to be compared in
// full, not by prefix. The same holds for the casting pair.
inline constexpr Engine::AnimationName ANIM_DO_ACTION_ALL_LAYERS = "DoActionAllLayers";
inline constexpr Engine::AnimationName ANIM_IS_CASTING_SKILL_ALL_LAYERS = "IsCastingSkillAllLayers";
inline constexpr Engine::AnimationName ANIM_IS_WEAPON_CHARGE = "IsWeaponCharge";
inline constexpr Engine::AnimationName ANIM_HURT = "Hurt";
inline constexpr Engine::AnimationName ANIM_JUMP = "Jump";
inline constexpr Engine::AnimationName ANIM_PICKUP = "Pickup";
// Hurt, dead, jump, fall, landed and pickup have a multiplier name each, so one rate can be set
// without touching the others.
inline constexpr Engine::AnimationName ANIM_HURT_CLIP_MULTIPLIER = "HurtSpeedMultiplier";
inline constexpr Engine::AnimationName ANIM_DEAD_CLIP_MULTIPLIER = "DeadSpeedMultiplier";
inline constexpr Engine::AnimationName ANIM_JUMP_CLIP_MULTIPLIER = "JumpSpeedMultiplier";
inline constexpr Engine::AnimationName ANIM_FALL_CLIP_MULTIPLIER = "FallSpeedMultiplier";
inline constexpr Engine::AnimationName ANIM_LANDED_CLIP_MULTIPLIER = "LandedSpeedMultiplier";
inline constexpr Engine::AnimationName ANIM_PICKUP_CLIP_MULTIPLIER = "PickupSpeedMultiplier";

} // namespace Orvane::AnimatorParameters
