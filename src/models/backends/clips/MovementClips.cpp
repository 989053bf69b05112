/*
 * Keeps one table that ties each clip field of MovementClips to its key, its speed rate and the
 * clip that may stand in for it, and runs the methods off that table. Describe walks it to
 * register the fields, and FillMissing walks it to close gaps. Both rely on the order of the rows:
 * a substitute comes before the rows that use it, and rows that share a rate stand next to each
 * other. A new clip needs a field in the struct and a row in the right place, but no change to
 * either loop.
 */
#include "models/backends/clips/MovementClips.h"

#include "engine/animation/AnimationClip.h"
#include "models/backends/clips/ClipNames.h"

namespace Orvane {
namespace {

// Builds the field names and the member pointers from the same words, so they cannot drift apart.
// With moveLeft, CLIP_MOVE_LEFT and move it yields "moveLeftClip", &MovementClips::moveLeftClip,
// ClipNames::CLIP_MOVE_LEFT, "moveAnimSpeedRate" and &MovementClips::moveAnimSpeedRate. The
// optional last argument is the substitute; without it the list ends in a comma, which is allowed,
// and Slot's default of null applies.
#define ORVANE_CLIP(name, key, gait, ...)                                                                              \
    {#name "Clip",          &MovementClips::name##Clip,          ClipNames::key,                                       \
     #gait "AnimSpeedRate", &MovementClips::gait##AnimSpeedRate, __VA_ARGS__}

// The values fill Slot's members by position, so reordering those members means changing the macro
// too. Within a gait the straight directions and the forward diagonals lean on the forward clip,
// while the backward diagonals lean on the backward one, which therefore has to stand above them.
constexpr MovementClips::Slot MOVEMENT_CLIP_SLOTS[] = {
    ORVANE_CLIP(idle, CLIP_IDLE, idle),
    ORVANE_CLIP(move, CLIP_MOVE, move),
    ORVANE_CLIP(moveBackward, CLIP_MOVE_BACKWARD, move, &MovementClips::moveClip),
    ORVANE_CLIP(moveLeft, CLIP_MOVE_LEFT, move, &MovementClips::moveClip),
    ORVANE_CLIP(moveRight, CLIP_MOVE_RIGHT, move, &MovementClips::moveClip),
    ORVANE_CLIP(moveForwardLeft, CLIP_MOVE_FORWARD_LEFT, move, &MovementClips::moveClip),
    ORVANE_CLIP(moveForwardRight, CLIP_MOVE_FORWARD_RIGHT, move, &MovementClips::moveClip),
    ORVANE_CLIP(moveBackwardLeft, CLIP_MOVE_BACKWARD_LEFT, move, &MovementClips::moveBackwardClip),
    ORVANE_CLIP(moveBackwardRight, CLIP_MOVE_BACKWARD_RIGHT, move, &MovementClips::moveBackwardClip),
    ORVANE_CLIP(sprint, CLIP_SPRINT, sprint, &MovementClips::moveClip),
    ORVANE_CLIP(sprintBackward, CLIP_SPRINT_BACKWARD, sprint, &MovementClips::sprintClip),
    ORVANE_CLIP(sprintLeft, CLIP_SPRINT_LEFT, sprint, &MovementClips::sprintClip),
    ORVANE_CLIP(sprintRight, CLIP_SPRINT_RIGHT, sprint, &MovementClips::sprintClip),
    ORVANE_CLIP(sprintForwardLeft, CLIP_SPRINT_FORWARD_LEFT, sprint, &MovementClips::sprintClip),
    ORVANE_CLIP(sprintForwardRight, CLIP_SPRINT_FORWARD_RIGHT, sprint, &MovementClips::sprintClip),
    ORVANE_CLIP(sprintBackwardLeft, CLIP_SPRINT_BACKWARD_LEFT, sprint, &MovementClips::sprintBackwardClip),
    ORVANE_CLIP(sprintBackwardRight, CLIP_SPRINT_BACKWARD_RIGHT, sprint, &MovementClips::sprintBackwardClip),
    ORVANE_CLIP(walk, CLIP_WALK, walk, &MovementClips::moveClip),
    ORVANE_CLIP(walkBackward, CLIP_WALK_BACKWARD, walk, &MovementClips::walkClip),
    ORVANE_CLIP(walkLeft, CLIP_WALK_LEFT, walk, &MovementClips::walkClip),
    ORVANE_CLIP(walkRight, CLIP_WALK_RIGHT, walk, &MovementClips::walkClip),
    ORVANE_CLIP(walkForwardLeft, CLIP_WALK_FORWARD_LEFT, walk, &MovementClips::walkClip),
    ORVANE_CLIP(walkForwardRight, CLIP_WALK_FORWARD_RIGHT, walk, &MovementClips::walkClip),
    ORVANE_CLIP(walkBackwardLeft, CLIP_WALK_BACKWARD_LEFT, walk, &MovementClips::walkBackwardClip),
    ORVANE_CLIP(walkBackwardRight, CLIP_WALK_BACKWARD_RIGHT, walk, &MovementClips::walkBackwardClip),
    ORVANE_CLIP(crouchIdle, CLIP_CROUCH_IDLE, crouchIdle, &MovementClips::idleClip),
    ORVANE_CLIP(crouchMove, CLIP_CROUCH_MOVE, crouchMove, &MovementClips::moveClip),
    ORVANE_CLIP(crouchMoveBackward, CLIP_CROUCH_MOVE_BACKWARD, crouchMove, &MovementClips::crouchMoveClip),
    ORVANE_CLIP(crouchMoveLeft, CLIP_CROUCH_MOVE_LEFT, crouchMove, &MovementClips::crouchMoveClip),
    ORVANE_CLIP(crouchMoveRight, CLIP_CROUCH_MOVE_RIGHT, crouchMove, &MovementClips::crouchMoveClip),
    ORVANE_CLIP(crouchMoveForwardLeft, CLIP_CROUCH_MOVE_FORWARD_LEFT, crouchMove, &MovementClips::crouchMoveClip),
    ORVANE_CLIP(crouchMoveForwardRight, CLIP_CROUCH_MOVE_FORWARD_RIGHT, crouchMove, &MovementClips::crouchMoveClip),
    ORVANE_CLIP(crouchMoveBackwardLeft, CLIP_CROUCH_MOVE_BACKWARD_LEFT, crouchMove,
                &MovementClips::crouchMoveBackwardClip),
    ORVANE_CLIP(crouchMoveBackwardRight, CLIP_CROUCH_MOVE_BACKWARD_RIGHT, crouchMove,
                &MovementClips::crouchMoveBackwardClip),
    ORVANE_CLIP(crawlIdle, CLIP_CRAWL_IDLE, crawlIdle, &MovementClips::idleClip),
    ORVANE_CLIP(crawlMove, CLIP_CRAWL_MOVE, crawlMove, &MovementClips::moveClip),
    ORVANE_CLIP(crawlMoveBackward, CLIP_CRAWL_MOVE_BACKWARD, crawlMove, &MovementClips::crawlMoveClip),
    ORVANE_CLIP(crawlMoveLeft, CLIP_CRAWL_MOVE_LEFT, crawlMove, &MovementClips::crawlMoveClip),
    ORVANE_CLIP(crawlMoveRight, CLIP_CRAWL_MOVE_RIGHT, crawlMove, &MovementClips::crawlMoveClip),
    ORVANE_CLIP(crawlMoveForwardLeft, CLIP_CRAWL_MOVE_FORWARD_LEFT, crawlMove, &MovementClips::crawlMoveClip),
    ORVANE_CLIP(crawlMoveForwardRight, CLIP_CRAWL_MOVE_FORWARD_RIGHT, crawlMove, &MovementClips::crawlMoveClip),
    ORVANE_CLIP(crawlMoveBackwardLeft, CLIP_CRAWL_MOVE_BACKWARD_LEFT, crawlMove, &MovementClips::crawlMoveBackwardClip),
    ORVANE_CLIP(crawlMoveBackwardRight, CLIP_CRAWL_MOVE_BACKWARD_RIGHT, crawlMove,
                &MovementClips::crawlMoveBackwardClip),
    ORVANE_CLIP(swimIdle, CLIP_SWIM_IDLE, swimIdle, &MovementClips::idleClip),
    ORVANE_CLIP(swimMove, CLIP_SWIM_MOVE, swimMove, &MovementClips::moveClip),
    ORVANE_CLIP(swimMoveBackward, CLIP_SWIM_MOVE_BACKWARD, swimMove, &MovementClips::swimMoveClip),
    ORVANE_CLIP(swimMoveLeft, CLIP_SWIM_MOVE_LEFT, swimMove, &MovementClips::swimMoveClip),
    ORVANE_CLIP(swimMoveRight, CLIP_SWIM_MOVE_RIGHT, swimMove, &MovementClips::swimMoveClip),
    ORVANE_CLIP(swimMoveForwardLeft, CLIP_SWIM_MOVE_FORWARD_LEFT, swimMove, &MovementClips::swimMoveClip),
    ORVANE_CLIP(swimMoveForwardRight, CLIP_SWIM_MOVE_FORWARD_RIGHT, swimMove, &MovementClips::swimMoveClip),
    ORVANE_CLIP(swimMoveBackwardLeft, CLIP_SWIM_MOVE_BACKWARD_LEFT, swimMove, &MovementClips::swimMoveBackwardClip),
    ORVANE_CLIP(swimMoveBackwardRight, CLIP_SWIM_MOVE_BACKWARD_RIGHT, swimMove, &MovementClips::swimMoveBackwardClip),
    ORVANE_CLIP(jump, CLIP_JUMP, jump),
    ORVANE_CLIP(fall, CLIP_FALL, fall),
    ORVANE_CLIP(landed, CLIP_LANDED, landed),
    ORVANE_CLIP(hurt, CLIP_HURT, hurt),
    ORVANE_CLIP(dead, CLIP_DEAD, dead),
    ORVANE_CLIP(pickup, CLIP_PICKUP, pickup),
};

#undef ORVANE_CLIP

} // namespace

// Registers 58 clips and 16 rates, each rate once and right after the first clip that uses it. For
// the move gait that gives moveClip, moveAnimSpeedRate, then moveBackwardClip and the other
// directions.
void MovementClips::Describe(TypeBuilder<MovementClips>& type) {
    std::string_view lastRate;
    for (const Slot& slot : Slots()) {
        type.Field(slot.clipField, slot.clip);
        // std::exchange stores the new name and hands back the previous one, so the test holds
        // only when the rate differs from that of the row before. A gait split into two separate
        // runs of rows would register its rate twice.
        if (std::exchange(lastRate, slot.rateField) != slot.rateField)
            type.Field(slot.rateField, slot.rate);
    }
}

// The table has static storage, so the span stays valid for the whole run of the program.
std::span<const MovementClips::Slot> MovementClips::Slots() {
    return MOVEMENT_CLIP_SLOTS;
}

// One pass is enough, because a substitute has already had its own turn when it is read. With only
// idleClip and moveClip set, sprintClip takes moveClip, sprintBackwardClip takes sprintClip and
// sprintBackwardLeftClip takes sprintBackwardClip, so all three end up as the move clip. A second
// call changes nothing.
void MovementClips::FillMissing() {
    for (const Slot& slot : Slots()) {
        // A clip that is set is never overwritten. A missing one stays null if its row names no
        // substitute or if the substitute is null as well.
        if (!(this->*slot.clip) && slot.substitute)
            this->*slot.clip = this->*slot.substitute;
    }
}

} // namespace Orvane
