#pragma once

#include "core/Vocabulary.h"
#include "gamedata/Refusal.h"

/// What the rules of this folder are put together from.
namespace Orvane::RuleParts {

using Orvane::Refuse;

inline bool Accept(UITextKeys& gameMessage) {
    gameMessage = UITextKeys::NONE;
    return true;
}

/// A multiple of an amount, rounded up. Once is the amount itself, also where a float could not hold it.
template <class Amount>
int32_t Scaled(Amount amount, float multiplier) {
    if (std::integral<Amount> && multiplier == 1)
        return static_cast<int32_t>(amount);
    return Math::CeilToInt(static_cast<float>(amount) * multiplier);
}

/// A requirement that has no total at all fails, even when it asks for nothing.
template <class Totals>
bool Require(const Totals& required, const Totals& current, float multiplier, UITextKeys reason,
             UITextKeys& gameMessage) {
    for (const auto& [definition, amount] : required) {
        const auto* total = Find(current, definition);
        if (!total || *total < static_cast<typename Totals::mapped_type>(Scaled(amount, multiplier)))
            return Refuse(gameMessage, reason);
    }
    return Accept(gameMessage);
}

inline int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace Orvane::RuleParts
