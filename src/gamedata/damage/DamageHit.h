#pragma once

#include "gamedata/Amounts.h"
#include "gamedata/EntityInfo.h"
#include "gamedata/damage/CombatTypes.h"

namespace Orvane {

/// One hit on its way into an entity, on the server.
struct DamageHit {
    /// Filled in by the hit box.
    HitBoxPosition position = HitBoxPosition::None;
    Vector3 fromPosition;
    EntityInfo instigator;
    DamageAmounts damageAmounts;
    /// May be null.
    CharacterItemPtr weapon;
    BaseSkill* skill = nullptr;
    int32_t skillLevel = 0;
    /// Chooses the amounts within their ranges.
    int32_t randomSeed = 0;
    /// The entry whose damage over time this is, if any.
    std::shared_ptr<CharacterBuff> buff;
    bool isDamageOverTime = false;
};

/// What became of a hit.
struct DamageOutcome {
    CombatAmountType combatAmountType = CombatAmountType::Miss;
    /// The hit points that were removed.
    int32_t totalDamage = 0;
};

} // namespace Orvane
