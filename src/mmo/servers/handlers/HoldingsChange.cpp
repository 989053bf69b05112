#include "mmo/servers/handlers/HoldingsChange.h"

#include "core/GenericUtils.h"
#include "core/logging/LoggedNames.h"
#include "engine/base/Log.h"
#include "records/rules/ItemStacks.h"

#include <algorithm>
#include <fmt/ranges.h>
#include <functional>
#include <limits>
#include <unordered_map>

namespace Orvane::MMO {
namespace {

/// What laying a write found amiss: what changed meanwhile, and each item that the bag took past its limits.
struct Faults {
    std::vector<std::string> changes;
    std::vector<std::string> overflows;
};

/// Which instance a slot holds, and how many of it. The wear of a piece, the rounds in its magazine and the time left
/// on its lock change without any write: they are the live entry's own, and tell no change apart.
bool SameInstance(const CharacterItemPtr& one, const CharacterItemPtr& other) {
    const bool isEmpty = IsEmptySlot(one);
    if (isEmpty || IsEmptySlot(other)) {
        return isEmpty == IsEmptySlot(other);
    }
    return one->id == other->id && one->dataId == other->dataId && one->amount == other->amount;
}

bool SameInstances(const ItemList& one, const ItemList& other) {
    return std::ranges::equal(one, other, SameInstance);
}

/// The item in a hand of a weapon set; null where the character has no such set.
CharacterItemPtr HandOf(const ICharacterData& character, int set, bool isLeftHand) {
    const EntryList<EquipWeapons>& sets = character.SelectableWeaponSets();
    return sets.HasIndex(set) && sets[set] ? sets[set]->Hand(isLeftHand) : nullptr;
}

int WeaponSetCount(const ICharacterData& one, const ICharacterData& other) {
    return std::max(one.SelectableWeaponSets().Count(), other.SelectableWeaponSets().Count());
}

bool SameBag(const ICharacterData& one, const ICharacterData& other) {
    return SameInstances(one.NonEquipItems(), other.NonEquipItems());
}

bool SameEquipment(const ICharacterData& one, const ICharacterData& other) {
    if (one.EquipWeaponSet() != other.EquipWeaponSet() || !SameInstances(one.EquipItems(), other.EquipItems())) {
        return false;
    }
    for (int set = 0; set < WeaponSetCount(one, other); ++set) {
        for (const bool isLeftHand : {false, true}) {
            if (!SameInstance(HandOf(one, set, isLeftHand), HandOf(other, set, isLeftHand))) {
                return false;
            }
        }
    }
    return true;
}

int IndexOfInstance(const EntryList<CharacterItem>& items, const std::string& id) {
    return items.FindIndex([&](const CharacterItemPtr& item) { return NotEmptySlot(item) && item->id == id; });
}

/// Calls `visit` with each entry that the character holds, in the bag, worn or in a hand.
void ForEachHeld(const ICharacterData& character, const std::function<void(const CharacterItemPtr&)>& visit) {
    const auto held = [&](const CharacterItemPtr& item) {
        if (NotEmptySlot(item)) {
            visit(item);
        }
    };
    std::ranges::for_each(character.NonEquipItems(), held);
    std::ranges::for_each(character.EquipItems(), held);
    for (const EquipWeaponsPtr& weapons : character.SelectableWeaponSets()) {
        if (weapons) {
            held(weapons->rightHand);
            held(weapons->leftHand);
        }
    }
}

/// The live character's entries by instance, wherever it holds them, as they were before the write was laid on it.
class HeldEntries {
public:
    explicit HeldEntries(const ICharacterData& live) {
        ForEachHeld(live, [this](const CharacterItemPtr& item) { _byId.emplace(item->id, item); });
    }

    /// A copy of the entry as the write placed it. Where the character held the same instance, it keeps the wear,
    /// rounds and lock that its own came to meanwhile.
    CharacterItemPtr Placed(const CharacterItem& written) const {
        CharacterItemPtr placed = written.Clone();
        if (const auto found = _byId.find(written.id); found != _byId.end()) {
            placed->durability = found->second->durability;
            placed->ammo = found->second->ammo;
            placed->lockRemainsDuration = found->second->lockRemainsDuration;
        }
        return placed;
    }

private:
    std::unordered_map<std::string, CharacterItemPtr> _byId;
};

/// The store holds what the write gave with the character, so it stays even past the bag's slots or weight; each item
/// that leaves the bag past them is told as a fault of its own.
void TellIfPastLimits(const ICharacterData& live, const CharacterItem& item, Faults& faults) {
    const ItemListLimits limits = GetItemListLimits(live);
    const ItemList& bag = live.NonEquipItems();
    if (limits.isLimitSlot && GetTotalItemSlot(bag) > limits.slotLimit) {
        faults.overflows.push_back(
            fmt::format("item {} ({}) placed past the bag's {} slots", item.dataId, item.id, limits.slotLimit));
    }
    if (limits.isLimitWeight && GetTotalItemWeight(bag) > limits.weightLimit) {
        faults.overflows.push_back(fmt::format("item {} ({}) placed past the bag's weight limit of {}", item.dataId,
                                               item.id, limits.weightLimit));
    }
}

/// Puts an entry in the bag, at the slot that the write gave it where that is free.
void PlaceInBag(ICharacterData& live, const CharacterItemPtr& item, int expectedIndex, Faults& faults) {
    AddOrSetNonEquipItems(live, item, expectedIndex);
    TellIfPastLimits(live, *item, faults);
}

int32_t AmountOf(const EntryList<CharacterCurrency>& currencies, int32_t dataId) {
    const int index = currencies.FindIndex(
        [&](const CharacterCurrencyPtr& currency) { return currency && currency->dataId == dataId; });
    return index >= 0 ? currencies[index]->amount : 0;
}

int32_t Clamped(int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(amount, 0, std::numeric_limits<int32_t>::max()));
}

/// Lays the bag's change on a bag that changed meanwhile: what the write took goes by instance, as far as the bag still
/// holds it, and what it gave is added.
void LayBagChange(const ICharacterData& before, const ICharacterData& after, const HeldEntries& held,
                  ICharacterData& live, Faults& faults) {
    EntryList<CharacterItem>& bag = live.NonEquipItems();
    for (const CharacterItemPtr& was : before.NonEquipItems()) {
        if (IsEmptySlot(was)) {
            continue;
        }
        const int kept = IndexOfInstance(after.NonEquipItems(), was->id);
        const int32_t left = kept >= 0 ? after.NonEquipItems()[kept]->amount : 0;
        if (left >= was->amount) {
            continue;
        }
        const int32_t taken = was->amount - left;
        const int index = IndexOfInstance(bag, was->id);
        const int32_t holds = index >= 0 ? bag[index]->amount : 0;
        if (holds < taken) {
            faults.changes.push_back(
                fmt::format("{} of item {} ({}) taken, of which it holds {}", taken, was->dataId, was->id, holds));
        }
        if (index < 0) {
            continue;
        }
        if (holds <= taken) {
            bag.Set(index, CharacterItem::Empty());
        } else {
            bag[index]->amount = holds - taken;
            bag.Dirty(index);
        }
    }
    const EntryList<CharacterItem>& given = after.NonEquipItems();
    for (int at = 0; at < given.Count(); ++at) {
        const CharacterItemPtr& is = given[at];
        if (IsEmptySlot(is)) {
            continue;
        }
        const int was = IndexOfInstance(before.NonEquipItems(), is->id);
        const int32_t added = is->amount - (was >= 0 ? before.NonEquipItems()[was]->amount : 0);
        if (added <= 0) {
            continue;
        }
        if (const int index = IndexOfInstance(bag, is->id); index >= 0) {
            bag[index]->amount = Clamped(int64_t{bag[index]->amount} + added);
            bag.Dirty(index);
            TellIfPastLimits(live, *bag[index], faults);
        } else {
            CharacterItemPtr item = held.Placed(*is);
            item->amount = added;
            PlaceInBag(live, item, at, faults);
        }
    }
    FillEmptySlots(live);
}

/// Lays the change of the worn pieces by instance: a piece that the write put on takes the place of the one that it
/// took off there, and a piece that stays is the live one, worn as far as it has been meanwhile.
void LayWornChange(const ICharacterData& before, const ICharacterData& after, const HeldEntries& held,
                   ICharacterData& live, Faults& faults) {
    const ItemList& was = before.EquipItems();
    const ItemList& is = after.EquipItems();
    ItemList& worn = live.EquipItems();
    std::vector<std::string> takenOff;
    for (const CharacterItemPtr& piece : was) {
        if (NotEmptySlot(piece) && IndexOfInstance(is, piece->id) < 0) {
            takenOff.push_back(piece->id);
        }
    }
    for (int at = 0; at < is.Count(); ++at) {
        const CharacterItemPtr& piece = is[at];
        if (IsEmptySlot(piece) || IndexOfInstance(was, piece->id) >= 0) {
            continue;
        }
        int index = -1;
        if (was.HasIndex(at) && NotEmptySlot(was[at])) {
            if (const auto replaced = std::ranges::find(takenOff, was[at]->id); replaced != takenOff.end()) {
                index = IndexOfInstance(worn, *replaced);
                if (index >= 0) {
                    takenOff.erase(replaced);
                }
            }
        }
        if (index >= 0) {
            worn.Set(index, held.Placed(*piece));
        } else {
            worn.Add(held.Placed(*piece));
        }
    }
    for (const std::string& id : takenOff) {
        if (const int index = IndexOfInstance(worn, id); index >= 0) {
            worn.RemoveAt(index);
        } else {
            faults.changes.push_back(fmt::format("worn piece {} taken off, which it no longer wears", id));
        }
    }
}

/// Lays the change of each hand of each weapon set by instance, as the worn pieces are.
void LayWeaponsChange(const ICharacterData& before, const ICharacterData& after, const HeldEntries& held,
                      ICharacterData& live, Faults& faults) {
    EntryList<EquipWeapons>& sets = live.SelectableWeaponSets();
    for (int set = 0; set < WeaponSetCount(before, after); ++set) {
        for (const bool isLeftHand : {false, true}) {
            const CharacterItemPtr was = HandOf(before, set, isLeftHand);
            const CharacterItemPtr is = HandOf(after, set, isLeftHand);
            const bool wasEmpty = IsEmptySlot(was);
            const bool isEmpty = IsEmptySlot(is);
            if ((wasEmpty && isEmpty) || (!wasEmpty && !isEmpty && was->id == is->id)) {
                continue;
            }
            while (sets.Count() <= set) {
                sets.Add(std::make_shared<EquipWeapons>());
            }
            EquipWeaponsPtr weapons = sets[set] ? sets[set]->Clone() : std::make_shared<EquipWeapons>();
            CharacterItemPtr& hand = weapons->Hand(isLeftHand);
            const bool holdsWas = wasEmpty ? IsEmptySlot(hand) : NotEmptySlot(hand) && hand->id == was->id;
            if (!holdsWas) {
                faults.changes.push_back(fmt::format(
                    "the {} hand of weapon set {} holds {} where the write took {}", isLeftHand ? "left" : "right", set,
                    NotEmptySlot(hand) ? hand->id : "nothing", wasEmpty ? "nothing" : was->id));
            }
            if (holdsWas || IsEmptySlot(hand)) {
                hand = isEmpty ? CharacterItem::Empty() : held.Placed(*is);
                sets.Set(set, weapons);
            } else if (!isEmpty) {
                // Its hand is taken, and the store holds the piece with the character: it goes to the bag.
                PlaceInBag(live, held.Placed(*is), -1, faults);
            }
        }
    }
    if (after.EquipWeaponSet() != before.EquipWeaponSet()) {
        live.SetEquipWeaponSet(after.EquipWeaponSet());
    }
}

/// How many of each instance the character holds, in the bag, worn or in a hand.
std::unordered_map<std::string, int64_t> AmountsById(const ICharacterData& character) {
    std::unordered_map<std::string, int64_t> amounts;
    ForEachHeld(character, [&](const CharacterItemPtr& item) { amounts[item->id] += item->amount; });
    return amounts;
}

} // namespace

std::vector<std::string> HoldingsChange::TakenItemIds() const {
    std::vector<std::string> taken;
    if (!_before || !_after) {
        return taken;
    }
    const std::unordered_map<std::string, int64_t> stored = AmountsById(*_after);
    for (const auto& [id, amount] : AmountsById(*_before)) {
        const auto kept = stored.find(id);
        if (kept == stored.end() || kept->second < amount) {
            taken.push_back(id);
        }
    }
    std::ranges::sort(taken);
    return taken;
}

HoldingsChange::HoldingsChange(std::string what, PlayerCharacterDataPtr before, PlayerCharacterDataPtr after)
    : _what(std::move(what)), _before(std::move(before)), _after(std::move(after)) {}

void HoldingsChange::ApplyTo(IPlayerCharacterData& live) const {
    if (!_before || !_after) {
        return;
    }
    const ICharacterData& before = *_before;
    const ICharacterData& after = *_after;
    Faults faults;

    const int64_t gold = int64_t{live.Gold()} + _after->Gold() - _before->Gold();
    if (gold < 0) {
        faults.changes.push_back(
            fmt::format("{} gold taken, of which it holds {}", _before->Gold() - _after->Gold(), live.Gold()));
    }
    live.SetGold(Clamped(gold));

    std::vector<int32_t> currencies;
    for (const auto* list : {&_before->Currencies(), &_after->Currencies()}) {
        for (const CharacterCurrencyPtr& currency : *list) {
            if (currency && std::ranges::find(currencies, currency->dataId) == currencies.end()) {
                currencies.push_back(currency->dataId);
            }
        }
    }
    for (const int32_t dataId : currencies) {
        const int32_t change = AmountOf(_after->Currencies(), dataId) - AmountOf(_before->Currencies(), dataId);
        if (change == 0) {
            continue;
        }
        EntryList<CharacterCurrency>& held = live.Currencies();
        const int index = held.FindIndex(
            [&](const CharacterCurrencyPtr& currency) { return currency && currency->dataId == dataId; });
        const int64_t amount = int64_t{index >= 0 ? held[index]->amount : 0} + change;
        if (amount < 0) {
            faults.changes.push_back(
                fmt::format("{} of currency {} taken, of which it holds {}", -change, dataId, amount - change));
        }
        if (index >= 0) {
            held[index]->amount = Clamped(amount);
            held.Dirty(index);
        } else {
            held.Add(CharacterCurrency::Create(dataId, Clamped(amount)));
        }
    }

    // What the character held as the write found it, before anything of the write is laid on it.
    const HeldEntries held(live);
    if (!SameBag(before, after)) {
        if (SameBag(live, before)) {
            EntryList<CharacterItem> bag = Clone(after.NonEquipItems());
            for (int index = 0; index < bag.Count(); ++index) {
                if (NotEmptySlot(bag[index])) {
                    bag.Set(index, held.Placed(*bag[index]));
                }
            }
            live.SetNonEquipItems(std::move(bag));
        } else {
            LayBagChange(before, after, held, live, faults);
        }
    }
    if (!SameEquipment(before, after)) {
        LayWornChange(before, after, held, live, faults);
        LayWeaponsChange(before, after, held, live, faults);
    }
    if (!faults.changes.empty()) {
        Engine::Log::Error(LogTag,
                           "Character {} no longer holds what the store took with \"{}\", which nothing may spend "
                           "meanwhile; laid on it as far as it holds: {}",
                           LoggedCharacter(live.CharacterName(), live.Id()), _what, fmt::join(faults.changes, "; "));
    }
    for (const std::string& overflow : faults.overflows) {
        Engine::Log::Error(LogTag, "Character {} holds more than its bag takes after \"{}\": {}",
                           LoggedCharacter(live.CharacterName(), live.Id()), _what, overflow);
    }
}

} // namespace Orvane::MMO
