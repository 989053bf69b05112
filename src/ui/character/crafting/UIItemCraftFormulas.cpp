#include "ui/character/crafting/UIItemCraftFormulas.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/upgrades/ItemCraftFormula.h"
#include "ui/character/amounts/AmountTexts.h"
#include "ui/character/crafting/AmountField.h"
#include "ui/character/crafting/UICraftingQueueItems.h"

namespace Orvane {

void UIItemCraftFormula::Describe(TypeBuilder<UIItemCraftFormula>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyCraftDuration", &UIItemCraftFormula::formatKeyCraftDuration);
    type.Field("uiTextDuration", &UIItemCraftFormula::uiTextDuration);
    type.Field("uiItemCraft", &UIItemCraftFormula::uiItemCraft);
    type.Field("inputAmount", &UIItemCraftFormula::inputAmount);
    type.Operation("OnClickAppend", &UIItemCraftFormula::OnClickAppend);
}

void UIItemCraftFormula::OnClickAppend() {
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    const ItemCraftFormula* formula = Data();
    ICraftingQueueSource* source = craftFormulaManager && craftFormulaManager->craftingQueueManager
                                       ? craftFormulaManager->craftingQueueManager->Source()
                                       : nullptr;
    if (!entity || !formula || !source)
        return;
    entity->CallServerAppendCraftingQueueItem(source->ObjectId(), formula->DataId(), AmountInField(inputAmount));
}

void UIItemCraftFormula::UpdateData() {
    const ItemCraftFormula* formula = Data();
    SetText(uiTextDuration, formatKeyCraftDuration.Format(AmountTexts::Whole(formula ? formula->craftDuration : 0)));
    if (!uiItemCraft)
        return;
    uiItemCraft->SetVisible(formula != nullptr);
    if (formula)
        uiItemCraft->SetData(formula->itemCraft);
}

std::vector<ItemCraftFormula*> UIItemCraftFormulasUtils::GetFilteredList(std::span<ItemCraftFormula* const> formulas,
                                                                         std::vector<std::string>& categories) {
    for (std::string& category : categories)
        category = Text::ToLower(Text::Trim(category));
    std::vector<ItemCraftFormula*> filtered;
    for (ItemCraftFormula* formula : formulas) {
        if (!formula || !formula->itemCraft.craftingItem)
            continue;
        const std::string own = Text::ToLower(Text::Trim(formula->category));
        const std::string item = Text::ToLower(Text::Trim(formula->itemCraft.craftingItem->category));
        if (categories.empty() || (own.empty() && item.empty()) || Contains(categories, own) ||
            Contains(categories, item))
            filtered.push_back(formula);
    }
    return filtered;
}

void UIItemCraftFormulas::Describe(TypeBuilder<UIItemCraftFormulas>& type) {
    type.Base<UIListPanel>();
    type.Field("filterCategories", &UIItemCraftFormulas::filterCategories);
}

void UIItemCraftFormulas::OnEnable() {
    UIListPanel::OnEnable();
    if (uiDialog)
        uiDialog->craftFormulaManager = this;
    UpdateData();
}

void UIItemCraftFormulas::UpdateData() {
    ICraftingQueueSource* source = craftingQueueManager ? craftingQueueManager->Source() : nullptr;
    const int32_t sourceId = source ? source->SourceId() : 0;
    _loadedList.clear();
    for (const auto& [dataId, formula] : GameInstance::ItemCraftFormulas) {
        if (formula && formula->SourceIds().count(sourceId) > 0)
            _loadedList.push_back(formula);
    }
    GenerateList();
}

void UIItemCraftFormulas::GenerateList() {
    const std::vector<ItemCraftFormula*> filtered =
        UIItemCraftFormulasUtils::GetFilteredList(_loadedList, filterCategories);
    Rebuild(
        filtered,
        [this](int, ItemCraftFormula* formula, UIItemCraftFormula& ui) {
            ui.craftFormulaManager = this;
            ui.SetData(formula);
        },
        [](ItemCraftFormula* formula) { return formula ? formula->DataId() : 0; });
}

} // namespace Orvane
