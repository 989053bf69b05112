#include "ui/character/crafting/UIItemCrafts.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameSession.h"
#include "gamedata/skills/BaseSkill.h"
#include "world/buildings/WorkbenchEntity.h"

namespace Orvane {

void UIItemCrafts::Show(CrafterType crafterType, BaseGameEntity* targetEntity) {
    _crafterType = crafterType;
    _targetEntity = targetEntity;
    if (crafterType == CrafterType::Workbench) {
        if (auto* workbench = Cast<WorkbenchEntity>(targetEntity))
            UpdateData(workbench->ItemCrafts());
    } else if (crafterType == CrafterType::Character) {
        std::vector<ItemCraft> itemCrafts;
        if (BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity()) {
            for (const CharacterSkillPtr& learned : entity->Skills()) {
                const BaseSkill* skill = learned ? learned->GetSkill() : nullptr;
                if (skill && skill->IsCraftItem())
                    itemCrafts.push_back(skill->GetItemCraft());
            }
        }
        UpdateData(itemCrafts);
    }
    UIListPanel::Show();
}

void UIItemCrafts::UpdateData(std::span<const ItemCraft> itemCrafts) {
    Rebuild(
        itemCrafts,
        [this](int, const ItemCraft& itemCraft, UIItemCraft& ui) { ui.Setup(_crafterType, _targetEntity, itemCraft); },
        [](const ItemCraft& itemCraft) { return itemCraft.craftingItem ? itemCraft.craftingItem->DataId() : 0; });
}

void UIItemCrafts::FillDialog(UIItemCraft& dialog, UIItemCraft& ui) {
    dialog.Setup(_crafterType, _targetEntity, ui.Data());
}

} // namespace Orvane
