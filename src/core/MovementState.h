#pragma once

#include <cstdint>

#include "engine/base/Enum.h"

namespace Orvane {

/// How an entity is moving, as its model shows it and its peers are told.
enum class MovementState : uint8_t {
    None = 0,
    /// Also set for any movement along a path.
    Forward = 1 << 0,
    Backward = 1 << 1,
    Left = 1 << 2,
    Right = 1 << 3,
    IsGrounded = 1 << 4,
    IsUnderWater = 1 << 5,
    /// A jump starts. It is carried by one message and then cleared.
    IsJump = 1 << 6,
    /// From the server, the notice of a teleport; from the owner, its confirmation.
    IsTeleport = 1 << 7,
};
ORVANE_FLAGS(MovementState)

/// The gait or stance. These are not flags: an entity has one at a time.
enum class ExtraMovementState : uint8_t { None, IsSprinting, IsWalking, IsCrouching, IsCrawling };

inline namespace MovementStateExtensions {

/// Whether every bit of `flag` is set.
constexpr bool Has(MovementState state, MovementState flag) {
    return Engine::HasFlag(state, flag);
}

inline constexpr MovementState DIRECTION_MOVEMENT_STATES =
    MovementState::Forward | MovementState::Backward | MovementState::Left | MovementState::Right;

constexpr bool HasDirectionMovement(MovementState state) {
    return (state & DIRECTION_MOVEMENT_STATES) != MovementState::None;
}

} // namespace MovementStateExtensions
} // namespace Orvane
