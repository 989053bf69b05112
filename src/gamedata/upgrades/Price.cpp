/*
 * Checks a price and takes its materials out of a character's bag. CanAfford runs both checks and
 * changes nothing in the bag; TakeMaterials is a separate, later step that checks nothing and
 * reports no shortfall, so it relies on the caller having asked first.
 */
#include "gamedata/upgrades/Price.h"

#include "gamedata/GameInstance.h"
#include "gamedata/Refusal.h"
#include "gamedata/items/BaseItem.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/ItemStacks.h"

namespace Orvane {

void Price::Describe(TypeBuilder<Price>& type) {
    type.Field("requireItems", &Price::requireItems);
    type.Field("requireCurrencies", &Price::requireCurrencies);
    type.Field("requireGold", &Price::requireGold);
}

void Price::PrepareRelatesData() const {
    GameInstance::AddItems(requireItems);
    GameInstance::AddCurrencies(requireCurrencies);
}

// Needs of 2 and 3 of the same item become one need of 5, so a bag with 4 fails although each
// entry alone would pass. The sums are 64-bit so that adding 32-bit amounts cannot overflow.
// Entries without an item or with no positive amount ask for nothing.
bool HasMaterials(IPlayerCharacterData& character, std::span<const ItemAmount> materials) {
    OrderedMap<int32_t, int64_t> required;
    for (const auto& [item, amount] : materials) {
        if (item && amount > 0)
            required[item->DataId()] += amount;
    }
    return std::ranges::all_of(
        required, [&](const auto& entry) { return CountNonEquipItems(character, entry.first) >= entry.second; });
}

void TakeMaterials(IPlayerCharacterData& character, std::span<const ItemAmount> materials,
                   const CharacterItem* spared) {
    // Without materials the bag isn't tidied either, so indexes into it still hold.
    if (materials.empty())
        return;
    const ItemList& bag = character.NonEquipItems();
    for (const auto& [item, amount] : materials) {
        int32_t owed = item ? amount : 0;
        // Going from the end, a removal cannot shift the entries still to be visited. With 5 owed
        // and stacks of 3 and then 4, the last stack gives 4 and the first gives 1.
        for (int index = bag.Count() - 1; index >= 0 && owed > 0; --index) {
            const CharacterItemPtr entry = bag[index];
            if (entry.get() == spared || IsEmptySlot(entry) || entry->dataId != item->DataId())
                continue;
            const int32_t taken = std::min(owed, entry->amount);
            DecreaseItemsByIndex(character, index, taken);
            owed -= taken;
        }
    }
    // Tidying waits for the last material, because it may move entries that the loops reach by
    // index.
    FillEmptySlots(character);
}

bool CanAfford(IPlayerCharacterData& character, bool hasMoney, std::span<const ItemAmount> materials,
               UITextKeys& gameMessage) {
    if (!hasMoney)
        return Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_CURRENCY_AMOUNTS);
    if (!HasMaterials(character, materials))
        return Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS);
    gameMessage = UITextKeys::NONE;
    return true;
}

} // namespace Orvane
