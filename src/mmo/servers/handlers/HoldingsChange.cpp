#include "mmo/servers/handlers/HoldingsChange.h"

#include "core/GenericUtils.h"
#include "engine/base/Log.h"
#include "engine/net/wire/WireWriter.h"
#include "records/rules/ItemStacks.h"

#include <algorithm>
#include <fmt/ranges.h>
#include <limits>

namespace Orvane::MMO {
namespace {

template <class T>
std::vector<uint8_t> BytesOf(const T& value) {
    Engine::WireWriter writer;
    writer.Value(value);
    return {writer.Data().begin(), writer.Data().end()};
}

bool SameBag(const ICharacterData& one, const ICharacterData& other) {
    return BytesOf(one.NonEquipItems().Elements()) == BytesOf(other.NonEquipItems().Elements());
}

bool SameEquipment(const ICharacterData& one, const ICharacterData& other) {
    return one.EquipWeaponSet() == other.EquipWeaponSet() &&
           BytesOf(one.EquipItems().Elements()) == BytesOf(other.EquipItems().Elements()) &&
           BytesOf(one.SelectableWeaponSets().Elements()) == BytesOf(other.SelectableWeaponSets().Elements());
}

int IndexOfInstance(const EntryList<CharacterItem>& items, const std::string& id) {
    return items.FindIndex([&](const CharacterItemPtr& item) { return NotEmptySlot(item) && item->id == id; });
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
/// holds it, and what it gave is added. Returns what it could not take.
std::vector<std::string> LayBagChange(const ICharacterData& before, const ICharacterData& after, ICharacterData& live) {
    std::vector<std::string> missing;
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
        const int32_t held = index >= 0 ? bag[index]->amount : 0;
        if (held < taken) {
            missing.push_back(
                fmt::format("{} of item {} ({}), of which it holds {}", taken, was->dataId, was->id, held));
        }
        if (index < 0) {
            continue;
        }
        if (held <= taken) {
            bag.Set(index, CharacterItem::Empty());
        } else {
            bag[index]->amount = held - taken;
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
        } else {
            CharacterItemPtr item = is->Clone();
            item->amount = added;
            AddOrSetNonEquipItems(live, item, at);
        }
    }
    FillEmptySlots(live);
    return missing;
}

} // namespace

HoldingsChange::HoldingsChange(std::string what, PlayerCharacterDataPtr before, PlayerCharacterDataPtr after)
    : _what(std::move(what)), _before(std::move(before)), _after(std::move(after)) {}

void HoldingsChange::ApplyTo(IPlayerCharacterData& live) const {
    if (!_before || !_after) {
        return;
    }
    const ICharacterData& before = *_before;
    const ICharacterData& after = *_after;
    std::vector<std::string> faults;

    const int64_t gold = int64_t{live.Gold()} + _after->Gold() - _before->Gold();
    if (gold < 0) {
        faults.push_back(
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
            faults.push_back(
                fmt::format("{} of currency {} taken, of which it holds {}", -change, dataId, amount - change));
        }
        if (index >= 0) {
            held[index]->amount = Clamped(amount);
            held.Dirty(index);
        } else {
            held.Add(CharacterCurrency::Create(dataId, Clamped(amount)));
        }
    }

    if (!SameBag(before, after)) {
        if (SameBag(live, before)) {
            live.SetNonEquipItems(Clone(after.NonEquipItems()));
        } else {
            faults.push_back("its bag changed meanwhile");
            for (std::string& missing : LayBagChange(before, after, live)) {
                faults.push_back(std::move(missing));
            }
        }
    }
    if (!SameEquipment(before, after)) {
        if (SameEquipment(live, before)) {
            live.SetSelectableWeaponSets(Clone(after.SelectableWeaponSets()));
            live.SetEquipWeaponSet(after.EquipWeaponSet());
            live.SetEquipItems(Clone(after.EquipItems()));
        } else {
            // What it wears now stays, and the next save stores it.
            faults.push_back("its equipment changed meanwhile, and keeps what it has");
        }
    }
    if (!faults.empty()) {
        Engine::Log::Error(LogTag,
                           "Character \"{}\" changed while the store kept \"{}\", which nothing may do; laid on it as "
                           "far as it holds: {}",
                           live.Id(), _what, fmt::join(faults, "; "));
    }
}

} // namespace Orvane::MMO
