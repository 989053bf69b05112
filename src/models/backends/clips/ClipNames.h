/*
 * Gives each clip a fixed text key and groups the directional keys by gait into six arrays of the
 * same layout. Code that holds a direction as an index from 0 to 7 can switch gait by switching
 * arrays and keep the index. Everything here is a compile-time constant, and `inline` makes each
 * one a single object for the whole program, however many source files include it. The table in
 * MovementClips.cpp ties most of these keys to the fields that hold the clips.
 */
#pragma once

#include <array>

/// The keys under which the 3D clip models hand their clips to a state machine or a clip player.
namespace Orvane::ClipNames {

// Idle keys stand outside the direction arrays, since standing still has no direction. The same
// goes for the crouch, crawl and swim idles below.
inline constexpr char CLIP_IDLE[] = "__Idle";
// The constant leaves the direction out but its text does not: CLIP_MOVE is "__MoveForward". The
// forward keys of the other five gaits do the same, so take care when matching a constant to its
// text.
inline constexpr char CLIP_MOVE[] = "__MoveForward";
inline constexpr char CLIP_MOVE_BACKWARD[] = "__MoveBackward";
inline constexpr char CLIP_MOVE_LEFT[] = "__MoveLeft";
inline constexpr char CLIP_MOVE_RIGHT[] = "__MoveRight";
// Diagonals put forward or backward first and the side second, in the constant and in the text
// alike.
inline constexpr char CLIP_MOVE_FORWARD_LEFT[] = "__MoveForwardLeft";
inline constexpr char CLIP_MOVE_FORWARD_RIGHT[] = "__MoveForwardRight";
inline constexpr char CLIP_MOVE_BACKWARD_LEFT[] = "__MoveBackwardLeft";
inline constexpr char CLIP_MOVE_BACKWARD_RIGHT[] = "__MoveBackwardRight";
inline constexpr char CLIP_SPRINT[] = "__SprintForward";
inline constexpr char CLIP_SPRINT_BACKWARD[] = "__SprintBackward";
inline constexpr char CLIP_SPRINT_LEFT[] = "__SprintLeft";
inline constexpr char CLIP_SPRINT_RIGHT[] = "__SprintRight";
inline constexpr char CLIP_SPRINT_FORWARD_LEFT[] = "__SprintForwardLeft";
inline constexpr char CLIP_SPRINT_FORWARD_RIGHT[] = "__SprintForwardRight";
inline constexpr char CLIP_SPRINT_BACKWARD_LEFT[] = "__SprintBackwardLeft";
inline constexpr char CLIP_SPRINT_BACKWARD_RIGHT[] = "__SprintBackwardRight";
inline constexpr char CLIP_WALK[] = "__WalkForward";
inline constexpr char CLIP_WALK_BACKWARD[] = "__WalkBackward";
inline constexpr char CLIP_WALK_LEFT[] = "__WalkLeft";
inline constexpr char CLIP_WALK_RIGHT[] = "__WalkRight";
inline constexpr char CLIP_WALK_FORWARD_LEFT[] = "__WalkForwardLeft";
inline constexpr char CLIP_WALK_FORWARD_RIGHT[] = "__WalkForwardRight";
inline constexpr char CLIP_WALK_BACKWARD_LEFT[] = "__WalkBackwardLeft";
inline constexpr char CLIP_WALK_BACKWARD_RIGHT[] = "__WalkBackwardRight";
inline constexpr char CLIP_CROUCH_IDLE[] = "__CrouchIdle";
// Crouch, crawl and swim have both an idle and a gait, so their moving keys carry the word Move to
// tell the two apart. Sprint and walk have no idle and go without it, as in "__WalkLeft".
inline constexpr char CLIP_CROUCH_MOVE[] = "__CrouchMoveForward";
inline constexpr char CLIP_CROUCH_MOVE_BACKWARD[] = "__CrouchMoveBackward";
inline constexpr char CLIP_CROUCH_MOVE_LEFT[] = "__CrouchMoveLeft";
inline constexpr char CLIP_CROUCH_MOVE_RIGHT[] = "__CrouchMoveRight";
inline constexpr char CLIP_CROUCH_MOVE_FORWARD_LEFT[] = "__CrouchMoveForwardLeft";
inline constexpr char CLIP_CROUCH_MOVE_FORWARD_RIGHT[] = "__CrouchMoveForwardRight";
inline constexpr char CLIP_CROUCH_MOVE_BACKWARD_LEFT[] = "__CrouchMoveBackwardLeft";
inline constexpr char CLIP_CROUCH_MOVE_BACKWARD_RIGHT[] = "__CrouchMoveBackwardRight";
inline constexpr char CLIP_CRAWL_IDLE[] = "__CrawlIdle";
inline constexpr char CLIP_CRAWL_MOVE[] = "__CrawlMoveForward";
inline constexpr char CLIP_CRAWL_MOVE_BACKWARD[] = "__CrawlMoveBackward";
inline constexpr char CLIP_CRAWL_MOVE_LEFT[] = "__CrawlMoveLeft";
inline constexpr char CLIP_CRAWL_MOVE_RIGHT[] = "__CrawlMoveRight";
inline constexpr char CLIP_CRAWL_MOVE_FORWARD_LEFT[] = "__CrawlMoveForwardLeft";
inline constexpr char CLIP_CRAWL_MOVE_FORWARD_RIGHT[] = "__CrawlMoveForwardRight";
inline constexpr char CLIP_CRAWL_MOVE_BACKWARD_LEFT[] = "__CrawlMoveBackwardLeft";
inline constexpr char CLIP_CRAWL_MOVE_BACKWARD_RIGHT[] = "__CrawlMoveBackwardRight";
inline constexpr char CLIP_SWIM_IDLE[] = "__SwimIdle";
inline constexpr char CLIP_SWIM_MOVE[] = "__SwimMoveForward";
inline constexpr char CLIP_SWIM_MOVE_BACKWARD[] = "__SwimMoveBackward";
inline constexpr char CLIP_SWIM_MOVE_LEFT[] = "__SwimMoveLeft";
inline constexpr char CLIP_SWIM_MOVE_RIGHT[] = "__SwimMoveRight";
inline constexpr char CLIP_SWIM_MOVE_FORWARD_LEFT[] = "__SwimMoveForwardLeft";
inline constexpr char CLIP_SWIM_MOVE_FORWARD_RIGHT[] = "__SwimMoveForwardRight";
inline constexpr char CLIP_SWIM_MOVE_BACKWARD_LEFT[] = "__SwimMoveBackwardLeft";
inline constexpr char CLIP_SWIM_MOVE_BACKWARD_RIGHT[] = "__SwimMoveBackwardRight";
// From here on the keys have no direction and belong to no array. Those from CLIP_JUMP to
// CLIP_PICKUP each have a row in MovementClips.cpp, with no other clip to stand in for a missing
// one.
inline constexpr char CLIP_JUMP[] = "__Jump";
inline constexpr char CLIP_FALL[] = "__Fall";
inline constexpr char CLIP_LANDED[] = "__Landed";
inline constexpr char CLIP_HURT[] = "__Hurt";
inline constexpr char CLIP_DEAD[] = "__Dead";
inline constexpr char CLIP_PICKUP[] = "__Pickup";
// These last three have no row in the movement table and no field in MovementClips, so FillMissing
// never concerns them.
inline constexpr char CLIP_ACTION[] = "__Action";
inline constexpr char CLIP_CAST_SKILL[] = "__CastSkill";
inline constexpr char CLIP_WEAPON_CHARGE[] = "__WeaponCharge";

/// One gait: forward, backward, left, right, forward left, forward right, backward left and backward right.
using MoveClipNames = std::array<const char*, 8>;

// The position carries the meaning: 0 to 3 are the straight directions and 4 to 7 the diagonals,
// so MOVE_CLIPS[6] is CLIP_MOVE_BACKWARD_LEFT. The elements are bare pointers to null-terminated
// text, so comparing one with a string from elsewhere takes a text comparison, not `==` on the
// pointers.
inline constexpr MoveClipNames MOVE_CLIPS = {CLIP_MOVE,
                                             CLIP_MOVE_BACKWARD,
                                             CLIP_MOVE_LEFT,
                                             CLIP_MOVE_RIGHT,
                                             CLIP_MOVE_FORWARD_LEFT,
                                             CLIP_MOVE_FORWARD_RIGHT,
                                             CLIP_MOVE_BACKWARD_LEFT,
                                             CLIP_MOVE_BACKWARD_RIGHT};
// Shares its index with MOVE_CLIPS: position 4 is "__MoveForwardLeft" there and
// "__SprintForwardLeft" here.
inline constexpr MoveClipNames SPRINT_CLIPS = {CLIP_SPRINT,
                                               CLIP_SPRINT_BACKWARD,
                                               CLIP_SPRINT_LEFT,
                                               CLIP_SPRINT_RIGHT,
                                               CLIP_SPRINT_FORWARD_LEFT,
                                               CLIP_SPRINT_FORWARD_RIGHT,
                                               CLIP_SPRINT_BACKWARD_LEFT,
                                               CLIP_SPRINT_BACKWARD_RIGHT};
// A ninth entry would not compile, but a missing one would, because std::array fills the rest with
// null pointers. Count to eight after editing any of these lists.
inline constexpr MoveClipNames WALK_CLIPS = {CLIP_WALK,
                                             CLIP_WALK_BACKWARD,
                                             CLIP_WALK_LEFT,
                                             CLIP_WALK_RIGHT,
                                             CLIP_WALK_FORWARD_LEFT,
                                             CLIP_WALK_FORWARD_RIGHT,
                                             CLIP_WALK_BACKWARD_LEFT,
                                             CLIP_WALK_BACKWARD_RIGHT};
// Crouching in place is not in here, so code that walks this array has to handle CLIP_CROUCH_IDLE
// apart.
inline constexpr MoveClipNames CROUCH_MOVE_CLIPS = {CLIP_CROUCH_MOVE,
                                                    CLIP_CROUCH_MOVE_BACKWARD,
                                                    CLIP_CROUCH_MOVE_LEFT,
                                                    CLIP_CROUCH_MOVE_RIGHT,
                                                    CLIP_CROUCH_MOVE_FORWARD_LEFT,
                                                    CLIP_CROUCH_MOVE_FORWARD_RIGHT,
                                                    CLIP_CROUCH_MOVE_BACKWARD_LEFT,
                                                    CLIP_CROUCH_MOVE_BACKWARD_RIGHT};
// Two swapped entries still compile, as all have the same type, and would exchange, say, the left
// and the right crawl.
inline constexpr MoveClipNames CRAWL_MOVE_CLIPS = {CLIP_CRAWL_MOVE,
                                                   CLIP_CRAWL_MOVE_BACKWARD,
                                                   CLIP_CRAWL_MOVE_LEFT,
                                                   CLIP_CRAWL_MOVE_RIGHT,
                                                   CLIP_CRAWL_MOVE_FORWARD_LEFT,
                                                   CLIP_CRAWL_MOVE_FORWARD_RIGHT,
                                                   CLIP_CRAWL_MOVE_BACKWARD_LEFT,
                                                   CLIP_CRAWL_MOVE_BACKWARD_RIGHT};
// The rows of each gait in MovementClips.cpp run in the same order as its array here, but nothing
// in the code compares the two.
inline constexpr MoveClipNames SWIM_MOVE_CLIPS = {CLIP_SWIM_MOVE,
                                                  CLIP_SWIM_MOVE_BACKWARD,
                                                  CLIP_SWIM_MOVE_LEFT,
                                                  CLIP_SWIM_MOVE_RIGHT,
                                                  CLIP_SWIM_MOVE_FORWARD_LEFT,
                                                  CLIP_SWIM_MOVE_FORWARD_RIGHT,
                                                  CLIP_SWIM_MOVE_BACKWARD_LEFT,
                                                  CLIP_SWIM_MOVE_BACKWARD_RIGHT};

} // namespace Orvane::ClipNames
