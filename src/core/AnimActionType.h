#pragma once

#include <cstdint>

namespace Orvane {

/// The kind of action that a character's model is asked to play.
enum class AnimActionType : uint8_t {
    None,
    Generic,
    AttackRightHand,
    AttackLeftHand,
    SkillRightHand,
    SkillLeftHand,
    ReloadRightHand,
    ReloadLeftHand,
};

} // namespace Orvane
