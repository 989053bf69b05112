#pragma once

#include "gamedata/upgrades/Price.h"

namespace Orvane {

/// A recipe.
struct ItemCraft : Price {
    BaseItem* craftingItem = nullptr;
    int32_t amount = 0;

    static const ItemCraft Empty;

    static void Describe(TypeBuilder<ItemCraft>& type);

    /// The units that it makes: at least one.
    int32_t Amount() const { return std::max(amount, 1); }
    bool CanCraft(IPlayerCharacterData& character, UITextKeys& gameMessage) const;
    bool CanCraft(IPlayerCharacterData& character) const;
    /// Makes the item and takes the price, without checking: ask CanCraft first.
    void CraftItem(IPlayerCharacterData& character) const;
    void PrepareRelatesData() const;
};

inline const ItemCraft ItemCraft::Empty;

} // namespace Orvane
