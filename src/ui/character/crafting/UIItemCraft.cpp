#include "ui/character/crafting/UIItemCraft.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameSession.h"
#include "gamedata/items/BaseItem.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"
#include "ui/character/items/UICharacterItem.h"
#include "world/buildings/PlayerCharacterBuildingComponent.h"

namespace Orvane {

void UIItemCraft::Describe(TypeBuilder<UIItemCraft>& type) {
    type.Base<BaseUISelectionEntry>();
    DescribePrice(type);
    type.Field("uiCraftingItem", &UIItemCraft::uiCraftingItem);
    type.Operation("OnClickCraft", &UIItemCraft::OnClickCraft);
}

void UIItemCraft::Setup(CrafterType crafterType, BaseGameEntity* targetEntity, const ItemCraft& itemCraft) {
    _crafterType = crafterType;
    _targetEntity = targetEntity;
    SetData(itemCraft);
}

void UIItemCraft::OnClickCraft() {
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    if (!entity || !CraftingItem() || _crafterType != CrafterType::Workbench || !_targetEntity)
        return;
    entity->Building()->CallServerCraftItemByWorkbench(_targetEntity->ObjectId(), CraftingItem()->DataId());
}

void UIItemCraft::Update() {
    UISelectionEntry::Update();
    ShowCost();
}

void UIItemCraft::UpdateData() {
    if (!uiCraftingItem)
        return;
    uiCraftingItem->SetVisible(CraftingItem() != nullptr);
    if (!CraftingItem())
        return;
    // A fixed seed: a preview must not draw from the random source that peers keep in step.
    const CharacterItemPtr preview = CharacterItem::Create(*CraftingItem(), 1, Amount(), 0);
    uiCraftingItem->Setup(UICharacterItemData(preview, preview->level, InventoryType::Unknow),
                          GameSession::PlayingCharacter(), -1);
}

} // namespace Orvane
