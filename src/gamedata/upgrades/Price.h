#pragma once

#include "gamedata/Amounts.h"

namespace Orvane {

/// The materials and the money that some work costs. The gameplay rule checks and takes the money.
struct Price {
    std::vector<ItemAmount> requireItems;
    std::vector<CurrencyAmount> requireCurrencies;
    int32_t requireGold = 0;

    static void Describe(TypeBuilder<Price>& type);
    void PrepareRelatesData() const;
};

/// Whether the bag holds the materials. Entries for the same item are added up first.
bool HasMaterials(IPlayerCharacterData& character, std::span<const ItemAmount> materials);
/// Takes them, and tidies the bag, so indexes into it no longer hold. It never takes from the entry `spared`.
void TakeMaterials(IPlayerCharacterData& character, std::span<const ItemAmount> materials,
                   const CharacterItem* spared = nullptr);
/// The check of every price: first the money, which the caller has asked the rule about, then the materials.
bool CanAfford(IPlayerCharacterData& character, bool hasMoney, std::span<const ItemAmount> materials,
               UITextKeys& gameMessage);

} // namespace Orvane
