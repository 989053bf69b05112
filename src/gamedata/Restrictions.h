#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// What a character may not do while an action runs.
struct MovementRestriction {
    bool jumpRestricted = false;
    bool turnRestricted = false;

    static const MovementRestriction None;

    static void Describe(TypeBuilder<MovementRestriction>& type);
};

inline constexpr MovementRestriction MovementRestriction::None;

/// The postures in which a character may not begin an action.
struct ActionRestriction {
    bool restrictedWhileAirborne = false;
    bool restrictedWhileCrouching = false;
    bool restrictedWhileCrawling = false;

    static void Describe(TypeBuilder<ActionRestriction>& type);
};

} // namespace Orvane
