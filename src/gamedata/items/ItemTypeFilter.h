/*
 * Holds one flag per kind of item and answers whether a type, an entry or a list of entries passes
 * them.
 */
#pragma once

#include "gamedata/items/IItem.h"

namespace Orvane {

/// A choice of kinds of item.
struct ItemTypeFilter {
    // Every flag starts false, so a default filter lets nothing through until a kind is switched
    // on.
    bool includeJunk = false;
    bool includeArmor = false;
    bool includeWeapon = false;
    bool includeShield = false;
    bool includePotion = false;
    bool includeAmmo = false;
    bool includeBuilding = false;
    bool includePet = false;
    bool includeSocketEnhancer = false;
    bool includeMount = false;
    bool includeSkill = false;

    static void Describe(TypeBuilder<ItemTypeFilter>& type);

    // Looks at the type alone, so it can be asked without an entry at hand.
    bool Includes(ItemType type) const;
    /// False for an empty slot.
    bool Filter(const CharacterItemPtr& item) const;
    std::vector<CharacterItemPtr> Filters(std::span<const CharacterItemPtr> fromList) const;
};

} // namespace Orvane
