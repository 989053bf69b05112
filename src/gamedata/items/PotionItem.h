/*
 * Declares the potion item, which holds its buff by value and hands out references to its own
 * fields.
 */
#pragma once

#include "gamedata/items/BaseUsableItem.h"

namespace Orvane {

/// An item that is used up for a buff.
class PotionItem : public BaseUsableItem, public IPotionItem {
public:
    Buff buff;
    std::string autoUseSettingKey;

    static void Describe(TypeBuilder<PotionItem>& type);

    ItemType GetItemType() const override { return ItemType::Potion; }
    // The reference points into this item, so it must not be kept longer than the item lives.
    const Buff& GetBuff() const override { return buff; }
    const std::string& AutoUseKey() const override { return autoUseSettingKey; }
    void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) override;
    void PrepareRelatesData() override;
};

} // namespace Orvane
