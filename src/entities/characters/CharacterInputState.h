#pragma once

#include "engine/base/Enum.h"

namespace Orvane {

/// What a character's state message holds: at most one action, and then its movement.
enum class CharacterInputState : uint16_t {
    None = 0,
    IsMoving = 1 << 0,
    IsAttacking = 1 << 1,
    IsUsingSkill = 1 << 2,
    IsUsingSkillItem = 1 << 3,
    IsUsingSkillInterrupted = 1 << 4,
    IsReloading = 1 << 5,
    IsChargeStarting = 1 << 6,
    IsChargeStopping = 1 << 7,
};
ORVANE_FLAGS(CharacterInputState)

inline namespace CharacterInputStateExtensions {

constexpr bool Has(CharacterInputState state, CharacterInputState flag) {
    return Engine::HasFlag(state, flag);
}

} // namespace CharacterInputStateExtensions
} // namespace Orvane
