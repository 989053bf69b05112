#pragma once

#include "gamedata/items/PotionItem.h"

namespace Orvane {

/// A potion that also gives experience.
class ExpPotionItem : public PotionItem {
public:
    int32_t exp = 0;

    static void Describe(TypeBuilder<ExpPotionItem>& type);

    int32_t Exp() const { return exp; }
    void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) override;
};

} // namespace Orvane
