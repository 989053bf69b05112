#pragma once

#include "records/IPlayerCharacterData.h"

#include <functional>
#include <optional>

namespace Orvane {

/// What a charge took from a character: its gold, the amounts of its currencies and the stacks that left its bag.
/// When what was paid for fails, exactly that is given back, whatever else the character gained or spent meanwhile.
struct Payment {
    int32_t gold = 0;
    std::vector<CharacterCurrencyPtr> currencies;
    std::vector<CharacterItemPtr> items;

    /// Runs the charge, and tells what it took; nothing when it refused.
    static std::optional<Payment> Take(IPlayerCharacterData& character, const std::function<bool()>& charge);

    bool IsEmpty() const { return gold == 0 && currencies.empty() && items.empty(); }
    /// Adds what was taken to what the character holds now. No bag limit keeps an item out.
    void GiveBack(IPlayerCharacterData& character) const;
};

} // namespace Orvane
