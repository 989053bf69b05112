/*
 * Holds a body's animation clips and their speed rates as plain named fields, and describes those
 * fields as slots so that code can loop over them. The slots belong to no object: applying a
 * slot's member pointers to a given MovementClips reaches that object's clip and rate. FillMissing
 * belongs after the fields are set and before the clips are read, since it works on what is there
 * when it runs. Afterwards a borrowed clip can no longer be told from one that was set.
 */
#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
// A declaration is enough here, as the struct stores only pointers to it.
class AnimationClip;
}

namespace Orvane {

/// How a body stands, moves and reacts. Only the idle and the forward move are needed; see FillMissing.
struct MovementClips {
    /// One of the clips, for code that treats them all alike.
    struct Slot {
        // The field's name as text, such as "moveLeftClip". The view does not own its characters;
        // the table's rows point at string literals, which last as long as the program.
        std::string_view clipField;
        // Points to a member, not to a clip, so it needs an object, as in `clips.*slot.clip`.
        // Assigning through it changes that object's field.
        Engine::AnimationClip* MovementClips::* clip;
        /// See ClipNames.
        const char* key;
        /// The eight directions of a gait share one.
        std::string_view rateField;
        // The slots of moveLeftClip and moveRightClip both lead to moveAnimSpeedRate, so a change
        // made through one shows through the other.
        float MovementClips::* rate;
        /// The clip that stands in for it; null when none does.
        Engine::AnimationClip* MovementClips::* substitute = nullptr;
    };

    // The struct does not delete its clips, and a copy of it shares them. After FillMissing
    // several fields may hold the same pointer, so the fields cannot be counted as separate clips.
    Engine::AnimationClip* idleClip = nullptr;
    // FillMissing leaves the rates alone, so a borrowed clip goes with the rate of the field it
    // fills: a sprintClip taken from moveClip is paired with sprintAnimSpeedRate.
    float idleAnimSpeedRate = 0;

    // The forward clips of the other five gaits borrow this one, and their directions borrow from
    // them in turn.
    Engine::AnimationClip* moveClip = nullptr;
    Engine::AnimationClip* moveBackwardClip = nullptr;
    Engine::AnimationClip* moveLeftClip = nullptr;
    Engine::AnimationClip* moveRightClip = nullptr;
    Engine::AnimationClip* moveForwardLeftClip = nullptr;
    Engine::AnimationClip* moveForwardRightClip = nullptr;
    // A missing backward diagonal borrows the straight backward clip, and a forward one the
    // forward clip, so only the sideways part is lost.
    Engine::AnimationClip* moveBackwardLeftClip = nullptr;
    Engine::AnimationClip* moveBackwardRightClip = nullptr;
    float moveAnimSpeedRate = 0;

    Engine::AnimationClip* sprintClip = nullptr;
    Engine::AnimationClip* sprintBackwardClip = nullptr;
    Engine::AnimationClip* sprintLeftClip = nullptr;
    Engine::AnimationClip* sprintRightClip = nullptr;
    Engine::AnimationClip* sprintForwardLeftClip = nullptr;
    Engine::AnimationClip* sprintForwardRightClip = nullptr;
    Engine::AnimationClip* sprintBackwardLeftClip = nullptr;
    Engine::AnimationClip* sprintBackwardRightClip = nullptr;
    float sprintAnimSpeedRate = 0;

    Engine::AnimationClip* walkClip = nullptr;
    Engine::AnimationClip* walkBackwardClip = nullptr;
    Engine::AnimationClip* walkLeftClip = nullptr;
    Engine::AnimationClip* walkRightClip = nullptr;
    Engine::AnimationClip* walkForwardLeftClip = nullptr;
    Engine::AnimationClip* walkForwardRightClip = nullptr;
    Engine::AnimationClip* walkBackwardLeftClip = nullptr;
    Engine::AnimationClip* walkBackwardRightClip = nullptr;
    float walkAnimSpeedRate = 0;

    // Borrows idleClip, not crouchMoveClip; the crawl and swim idles do likewise.
    Engine::AnimationClip* crouchIdleClip = nullptr;
    float crouchIdleAnimSpeedRate = 0;

    Engine::AnimationClip* crouchMoveClip = nullptr;
    Engine::AnimationClip* crouchMoveBackwardClip = nullptr;
    Engine::AnimationClip* crouchMoveLeftClip = nullptr;
    Engine::AnimationClip* crouchMoveRightClip = nullptr;
    Engine::AnimationClip* crouchMoveForwardLeftClip = nullptr;
    Engine::AnimationClip* crouchMoveForwardRightClip = nullptr;
    Engine::AnimationClip* crouchMoveBackwardLeftClip = nullptr;
    Engine::AnimationClip* crouchMoveBackwardRightClip = nullptr;
    float crouchMoveAnimSpeedRate = 0;

    Engine::AnimationClip* crawlIdleClip = nullptr;
    float crawlIdleAnimSpeedRate = 0;

    Engine::AnimationClip* crawlMoveClip = nullptr;
    Engine::AnimationClip* crawlMoveBackwardClip = nullptr;
    Engine::AnimationClip* crawlMoveLeftClip = nullptr;
    Engine::AnimationClip* crawlMoveRightClip = nullptr;
    Engine::AnimationClip* crawlMoveForwardLeftClip = nullptr;
    Engine::AnimationClip* crawlMoveForwardRightClip = nullptr;
    Engine::AnimationClip* crawlMoveBackwardLeftClip = nullptr;
    Engine::AnimationClip* crawlMoveBackwardRightClip = nullptr;
    float crawlMoveAnimSpeedRate = 0;

    Engine::AnimationClip* swimIdleClip = nullptr;
    float swimIdleAnimSpeedRate = 0;

    Engine::AnimationClip* swimMoveClip = nullptr;
    Engine::AnimationClip* swimMoveBackwardClip = nullptr;
    Engine::AnimationClip* swimMoveLeftClip = nullptr;
    Engine::AnimationClip* swimMoveRightClip = nullptr;
    Engine::AnimationClip* swimMoveForwardLeftClip = nullptr;
    Engine::AnimationClip* swimMoveForwardRightClip = nullptr;
    Engine::AnimationClip* swimMoveBackwardLeftClip = nullptr;
    Engine::AnimationClip* swimMoveBackwardRightClip = nullptr;
    float swimMoveAnimSpeedRate = 0;

    // Nothing stands in for the clips from here to pickupClip, so they can still be null after
    // FillMissing.
    Engine::AnimationClip* jumpClip = nullptr;
    float jumpAnimSpeedRate = 0;
    Engine::AnimationClip* fallClip = nullptr;
    float fallAnimSpeedRate = 0;
    Engine::AnimationClip* landedClip = nullptr;
    float landedAnimSpeedRate = 0;
    Engine::AnimationClip* hurtClip = nullptr;
    float hurtAnimSpeedRate = 0;
    Engine::AnimationClip* deadClip = nullptr;
    float deadAnimSpeedRate = 0;
    Engine::AnimationClip* pickupClip = nullptr;
    float pickupAnimSpeedRate = 0;

    static void Describe(TypeBuilder<MovementClips>& type);
    /// Each comes after its substitute.
    static std::span<const Slot> Slots();

    /// Lets the nearest direction, gait or idle stand in for each that is missing.
    void FillMissing();
};

} // namespace Orvane
