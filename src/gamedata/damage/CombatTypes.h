#pragma once

#include <cstdint>

namespace Orvane {

/// The kind of a hit or of a change of a vital, as combat text shows it.
enum class CombatAmountType : uint8_t {
    Miss,
    NormalDamage,
    CriticalDamage,
    BlockedDamage,
    HpRecovery,
    MpRecovery,
    StaminaRecovery,
    FoodRecovery,
    WaterRecovery,
    HpDecrease,
    MpDecrease,
    StaminaDecrease,
    FoodDecrease,
    WaterDecrease,
};

/// The part of a body that a hit box stands for.
enum class HitBoxPosition : int32_t { None, Head, Body };

/// What chooses the effects of a hit.
enum class HitEffectsSourceType : uint8_t { None, DamageElement, Skill };

} // namespace Orvane
