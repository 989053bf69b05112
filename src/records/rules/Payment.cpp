/*
 * Works out what a charge cost by comparing before with after, and can hand that back later.
 * `Take` copies the character, runs the charge and keeps each drop in gold, currencies and bag
 * stacks; `GiveBack` adds those drops to whatever the character holds by then.
 */
#include "records/rules/Payment.h"

#include "records/PlayerCharacterData.h"
#include "records/rules/ItemStacks.h"
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "records/rules/RuleParts.h"

namespace Orvane {
namespace {

/// The amount of the stack with that id that the bag still holds.
int32_t AmountLeft(const ItemList& bag, const std::string& id) {
    for (int index = 0; index < bag.Count(); ++index) {
        if (!IsEmptySlot(bag[index]) && bag[index]->id == id)
            return bag[index]->amount;
    }
    return 0;
}

} // namespace

// Nothing is restored from the copy when the charge refuses, so a charge has to refuse before it
// takes anything. What the charge added is not recorded: only drops count.
std::optional<Payment> Payment::Take(IPlayerCharacterData& character, const std::function<bool()>& charge) {
    PlayerCharacterData before;
    CloneTo(character, before);
    if (!charge())
        return std::nullopt;
    Payment taken{.gold = std::max(before.Gold() - character.Gold(), 0)};
    const auto& currencies = before.Currencies();
    for (int index = 0; index < currencies.Count(); ++index) {
        const CharacterCurrencyPtr& held = currencies[index];
        const int found = IndexOfCurrency(character, held->dataId);
        const int32_t left = found >= 0 ? character.Currencies()[found]->amount : 0;
        if (held->amount > left)
            taken.currencies.push_back(CharacterCurrency::Create(held->dataId, held->amount - left));
    }
    const auto& bag = before.NonEquipItems();
    for (int index = 0; index < bag.Count(); ++index) {
        const CharacterItemPtr& held = bag[index];
        if (IsEmptySlot(held))
            continue;
        // Stacks are matched by id and not by slot, so one that was merely moved does not count as
        // taken. A stack of 10 with 7 left gives a part of 3; one that is gone has 0 left and
        // gives all 10.
        if (const int32_t left = AmountLeft(character.NonEquipItems(), held->id); held->amount > left) {
            CharacterItemPtr part = held->Clone();
            part->amount = held->amount - left;
            taken.items.push_back(std::move(part));
        }
    }
    return taken;
}

void Payment::GiveBack(IPlayerCharacterData& character) const {
    if (IsEmpty())
        return;
    character.SetGold(RuleParts::Saturated(int64_t{character.Gold()} + gold));
    IncreaseCurrencies(character, std::span<const CharacterCurrencyPtr>(currencies));
    IncreaseItems(character, std::span<const CharacterItemPtr>(items));
    FillEmptySlots(character);
}

} // namespace Orvane
