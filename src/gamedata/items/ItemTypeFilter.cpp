/*
 * Decides which kinds of item pass a choice made through eleven flags. A list is narrowed entry by
 * entry: each entry must fill its slot, and then its item's type picks the flag that decides.
 */
#include "gamedata/items/ItemTypeFilter.h"

#include "gamedata/items/BaseItem.h"
#include "records/entries/CharacterItem.h"

namespace Orvane {

void ItemTypeFilter::Describe(TypeBuilder<ItemTypeFilter>& type) {
    type.Field("includeJunk", &ItemTypeFilter::includeJunk);
    type.Field("includeArmor", &ItemTypeFilter::includeArmor);
    type.Field("includeWeapon", &ItemTypeFilter::includeWeapon);
    type.Field("includeShield", &ItemTypeFilter::includeShield);
    type.Field("includePotion", &ItemTypeFilter::includePotion);
    type.Field("includeAmmo", &ItemTypeFilter::includeAmmo);
    type.Field("includeBuilding", &ItemTypeFilter::includeBuilding);
    type.Field("includePet", &ItemTypeFilter::includePet);
    type.Field("includeSocketEnhancer", &ItemTypeFilter::includeSocketEnhancer);
    type.Field("includeMount", &ItemTypeFilter::includeMount);
    type.Field("includeSkill", &ItemTypeFilter::includeSkill);
}

// Uses the type's number as a position in the array, so flags and ItemType must change together.
// Position 4, for example, reads includePotion. A number of 11 or more, past the last flag, gives
// false instead of reading outside the array.
bool ItemTypeFilter::Includes(ItemType type) const {
    // In the order of ItemType.
    const std::array flags{includeJunk,           includeArmor, includeWeapon,   includeShield,
                           includePotion,         includeAmmo,  includeBuilding, includePet,
                           includeSocketEnhancer, includeMount, includeSkill};
    const auto index = static_cast<size_t>(type);
    return index < flags.size() && flags[index];
}

// The empty-slot test has to come first, because the second half dereferences the entry and its
// item.
bool ItemTypeFilter::Filter(const CharacterItemPtr& item) const {
    return NotEmptySlot(item) && Includes(item->GetItem()->GetItemType());
}

// Keeps the order of the list and leaves it untouched; the result holds copies of the pointers,
// not clones of the entries. An empty list gives an empty result.
std::vector<CharacterItemPtr> ItemTypeFilter::Filters(std::span<const CharacterItemPtr> fromList) const {
    std::vector<CharacterItemPtr> passed;
    std::ranges::copy_if(fromList, std::back_inserter(passed), [&](const auto& item) { return Filter(item); });
    return passed;
}

} // namespace Orvane
