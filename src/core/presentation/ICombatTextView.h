#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

class DamageableEntity;
enum class CombatAmountType : uint8_t;

/// The screen that shows the numbers which rise from whoever is hit or healed.
class ICombatTextView {
public:
    /// Null without a gameplay screen.
    static inline Ref<ICombatTextView> Current;

    virtual ~ICombatTextView() = default;

    virtual void PrepareCombatText(DamageableEntity& entity, CombatAmountType combatAmountType, int32_t amount) = 0;
};

} // namespace Orvane
