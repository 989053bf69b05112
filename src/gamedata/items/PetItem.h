#pragma once

#include "gamedata/items/BaseUsableItem.h"

namespace Orvane {

/// A pet in its bag. The entry keeps the pet's level and experience.
class PetItem : public BaseUsableItem, public IPetItem {
public:
    BaseMonsterCharacterEntity* petEntity = nullptr;

    static void Describe(TypeBuilder<PetItem>& type);

    ItemType GetItemType() const override { return ItemType::Pet; }
    BaseMonsterCharacterEntity* PetEntity() const override { return petEntity; }
    void UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) override;
    void PrepareRelatesData() override;
};

} // namespace Orvane
