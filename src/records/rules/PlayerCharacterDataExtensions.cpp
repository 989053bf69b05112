/*
 * Holds the rules for what a player character owns: finding entries, raising and resetting
 * attributes and skills, changing currencies, and leaving a party or guild. Raising and currency
 * changes go through `AddTo`, which makes a missing entry, while `HeldIn` reads a missing one as
 * 0, so the methods need not care whether it exists. Where an item may pay, any check comes before
 * the payment and the change comes after it.
 */
#include "records/rules/PlayerCharacterDataExtensions.h"

#include "core/GenericUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/characters/Currency.h"
#include "gamedata/skills/BaseSkill.h"
#include "network/BaseGameNetworkManager.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/EntrySearch.h"
#include "records/rules/RuleParts.h"

namespace Orvane {
namespace {

/// Takes one unit of the item that pays. With a negative index no item does.
bool PayWithItem(IPlayerCharacterData& data, int itemIndex) {
    // Callers pass their index on untested: a negative one counts as paid, and the bag is not
    // touched.
    if (itemIndex < 0)
        return true;
    if (!DecreaseItemsByIndex(data, itemIndex, 1))
        return false;
    // Using up a stack may upset the layout of the bag, so its slots are put in order before
    // anything else looks at them.
    FillEmptySlots(data);
    return true;
}

template <class Entry>
int32_t HeldIn(const EntryList<Entry>& entries, int32_t dataId, int32_t Entry::* value) {
    const int index = EntrySearch::IndexOfDataId(entries, dataId);
    return index >= 0 ? (*entries[index]).*value : 0;
}

/// Adds to the entry of that data id, which is made if there is none.
template <class Entry>
void AddTo(EntryList<Entry>& entries, int32_t dataId, int32_t Entry::* value, int64_t change) {
    const int index = EntrySearch::IndexOfDataId(entries, dataId);
    if (index < 0) {
        entries.Add(Entry::Create(dataId, RuleParts::Saturated(change)));
        return;
    }
    // The sum is made in 64 bits, because `change` is an int64_t, so it cannot wrap before
    // Saturated narrows it. The entry is changed in place, so whoever shares the pointer sees the
    // new value.
    const std::shared_ptr<Entry> entry = entries[index];
    (*entry).*value = RuleParts::Saturated((*entry).*value + change);
    entries.Set(index, entry);
}

// Takes anything whose elements unpack into a currency and an amount, here the map and the span of
// CurrencyAmount. A span of CharacterCurrencyPtr goes to the more specialised overload below. Each
// amount is scaled on its own, not the total.
void ChangeCurrencies(IPlayerCharacterData& data, const auto& amounts, float multiplier, auto change) {
    for (const auto& [currency, amount] : amounts)
        change(data, currency, RuleParts::Scaled(amount, multiplier));
}

void ChangeCurrencies(IPlayerCharacterData& data, std::span<const CharacterCurrencyPtr> entries, float multiplier,
                      auto change) {
    for (const CharacterCurrencyPtr& entry : entries)
        change(data, entry->GetCurrency(), RuleParts::Scaled(entry->amount, multiplier));
}

} // namespace

inline namespace PlayerCharacterDataExtensions {

int IndexOfHotkey(const IPlayerCharacterData& data, std::string_view hotkeyId) {
    return EntrySearch::IndexWhere(data.Hotkeys(), [&](const CharacterHotkey& hotkey) {
        // An empty id finds nothing, not even a hotkey whose own id is empty.
        return !hotkeyId.empty() && hotkey.hotkeyId == hotkeyId;
    });
}

int IndexOfQuest(const IPlayerCharacterData& data, int32_t dataId) {
    return EntrySearch::IndexOfDataId(data.Quests(), dataId);
}

int IndexOfCurrency(const IPlayerCharacterData& data, int32_t dataId) {
    return EntrySearch::IndexOfDataId(data.Currencies(), dataId);
}

bool AddAttribute(IPlayerCharacterData& data, UITextKeys& gameMessage, int32_t dataId, int32_t amount, int itemIndex) {
    const Attribute* attribute = ValueOr(GameInstance::Attributes, dataId);
    if (!attribute)
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_ATTRIBUTE_DATA);
    const int64_t held = HeldIn(data.Attributes(), dataId, &CharacterAttribute::amount);
    // Asks about the amount just before the last unit is added: with 5 held and 3 to add, the
    // question is put for 7, and the entry ends at 8. The last argument is true only when no item
    // pays.
    if (!attribute->CanIncreaseAmount(&data, RuleParts::Saturated(held + amount - 1), gameMessage, itemIndex < 0))
        return false;
    // Paying waits until the check has passed, so a refused raise costs no item. Stat points are
    // not deducted in this method.
    if (!PayWithItem(data, itemIndex))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);
    AddTo(data.Attributes(), dataId, &CharacterAttribute::amount, amount);
    return true;
}

bool AddSkill(IPlayerCharacterData& data, UITextKeys& gameMessage, int32_t dataId, int32_t level, int itemIndex) {
    BaseSkill* skill = ValueOr(GameInstance::Skills, dataId);
    if (!skill)
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_INVALID_SKILL_DATA);
    const int64_t held = HeldIn(data.Skills(), dataId, &CharacterSkill::level);
    const bool paysWithPoints = itemIndex < 0;
    // As in AddAttribute, the level is the one before the last step: going from 2 up by 2, it asks
    // about 3 and ends at 4. Both flags are off when an item pays.
    if (!skill->CanLevelUp(&data, RuleParts::Saturated(held + level - 1), gameMessage, paysWithPoints, paysWithPoints))
        return false;
    if (!PayWithItem(data, itemIndex))
        return RuleParts::Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);
    AddTo(data.Skills(), dataId, &CharacterSkill::level, level);
    return true;
}

bool ResetAttributes(IPlayerCharacterData& data, int itemIndex) {
    // The payment comes first, so a reset that cannot be paid for removes nothing. The caller gets
    // only false, with no message.
    if (!PayWithItem(data, itemIndex))
        return false;
    int64_t refund = 0;
    for (int index = data.Attributes().Count() - 1; index >= 0; --index) {
        const CharacterAttribute& entry = *data.Attributes()[index];
        // An unknown attribute is reset too, since its refund is simply its amount and needs no
        // definition. One that is marked `cannotReset` keeps its entry and its points.
        if (entry.GetAttribute() && entry.GetAttribute()->cannotReset)
            continue;
        refund += entry.amount;
        data.Attributes().RemoveAt(index);
    }
    data.SetStatPoint(data.StatPoint() + static_cast<float>(refund));
    return true;
}

bool ResetSkills(IPlayerCharacterData& data, int itemIndex) {
    if (!PayWithItem(data, itemIndex))
        return false;
    int64_t refund = 0;
    for (int index = data.Skills().Count() - 1; index >= 0; --index) {
        const CharacterSkill& entry = *data.Skills()[index];
        // Nobody can say what an unknown skill cost, so it stays for ValidateCharacterData.
        const BaseSkill* skill = entry.GetSkill();
        if (!skill || skill->cannotReset)
            continue;
        // Adds up what each level cost, rounding every step up by itself. A skill at level 3 whose
        // steps from 0, 1 and 2 need 1, 1.5 and 2 points gives back 1 + 2 + 2 = 5.
        for (int level = 0; level < entry.level; ++level)
            refund += Math::CeilToInt(skill->GetRequireCharacterSkillPoint(level));
        data.Skills().RemoveAt(index);
    }
    data.SetSkillPoint(data.SkillPoint() + static_cast<float>(refund));
    return true;
}

CurrencyAmounts GetCurrencies(const IPlayerCharacterData& data) {
    CurrencyAmounts amounts;
    for (const CharacterCurrencyPtr& entry : data.Currencies()) {
        // Entries of the same currency are merged under one key, so 30 and 20 count as 50. An
        // entry whose currency is unknown is left out.
        if (Currency* currency = entry->GetCurrency())
            amounts.insert_or_assign(currency, GenericUtils::Increase(ValueOr(amounts, currency), entry->amount));
    }
    return amounts;
}

bool HasEnoughCurrencyAmounts(const IPlayerCharacterData& data, const CurrencyAmounts& required,
                              UITextKeys& gameMessage, CurrencyAmounts& currentCurrencyAmounts, float multiplier) {
    // Filled in before the check, so the caller can show what is held even after a refusal.
    currentCurrencyAmounts = GetCurrencies(data);
    return RuleParts::Require(required, currentCurrencyAmounts, multiplier,
                              UITextKeys::UI_ERROR_NOT_ENOUGH_CURRENCY_AMOUNTS, gameMessage);
}

void IncreaseCurrency(IPlayerCharacterData& data, const Currency* currency, int32_t amount) {
    // A null currency is passed over here, which is why the list versions need no test of their
    // own.
    if (currency)
        AddTo(data.Currencies(), currency->DataId(), &CharacterCurrency::amount, amount);
}

void DecreaseCurrency(IPlayerCharacterData& data, const Currency* currency, int32_t amount) {
    // Negated in 64 bits, as the lowest int32_t has no positive counterpart. Whether that much is
    // held is not looked at: ask HasEnoughCurrencyAmounts first.
    if (currency)
        AddTo(data.Currencies(), currency->DataId(), &CharacterCurrency::amount, -int64_t{amount});
}

void IncreaseCurrencies(IPlayerCharacterData& data, const CurrencyAmounts& amounts, float multiplier) {
    ChangeCurrencies(data, amounts, multiplier, IncreaseCurrency);
}

void IncreaseCurrencies(IPlayerCharacterData& data, std::span<const CurrencyAmount> amounts, float multiplier) {
    ChangeCurrencies(data, amounts, multiplier, IncreaseCurrency);
}

void IncreaseCurrencies(IPlayerCharacterData& data, std::span<const CharacterCurrencyPtr> amounts, float multiplier) {
    ChangeCurrencies(data, amounts, multiplier, IncreaseCurrency);
}

void DecreaseCurrencies(IPlayerCharacterData& data, const CurrencyAmounts& amounts, float multiplier) {
    ChangeCurrencies(data, amounts, multiplier, DecreaseCurrency);
}

void DecreaseCurrencies(IPlayerCharacterData& data, std::span<const CurrencyAmount> amounts, float multiplier) {
    ChangeCurrencies(data, amounts, multiplier, DecreaseCurrency);
}

void DecreaseCurrencies(IPlayerCharacterData& data, std::span<const CharacterCurrencyPtr> amounts, float multiplier) {
    ChangeCurrencies(data, amounts, multiplier, DecreaseCurrency);
}

void ClearParty(IPlayerCharacterData& data) {
    data.SetPartyId(0);
}

void ClearGuild(IPlayerCharacterData& data) {
    // The role and the shared experience mean nothing without the guild, so they are reset along
    // with its id.
    data.SetGuildId(0);
    data.SetGuildRole(0);
    data.SetSharedGuildExp(0);
}

bool IsMuting(const IPlayerCharacterData& data) {
    const BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    // The server clock is divided by 1000 to match the seconds of UnmuteTime. Without a network
    // manager the local clock stands in.
    const int64_t now = manager ? manager->ServerTimestamp() / 1000 : Time::UnixSeconds();
    // An unmute time of 0 means not muted. The mute ends on the very second: with 500 it still
    // holds at 499 and is over at 500.
    return data.UnmuteTime() > 0 && now < data.UnmuteTime();
}

} // namespace PlayerCharacterDataExtensions
} // namespace Orvane
