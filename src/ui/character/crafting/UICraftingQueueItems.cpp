#include "ui/character/crafting/UICraftingQueueItems.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/upgrades/ItemCraftFormula.h"
#include "ui/character/amounts/AmountTexts.h"
#include "ui/character/crafting/AmountField.h"
#include "world/crafting/PlayerCharacterCraftingComponent.h"

namespace Orvane {

void UICraftingQueueItem::Describe(TypeBuilder<UICraftingQueueItem>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyAmount", &UICraftingQueueItem::formatKeyAmount);
    type.Field("formatKeyCraftDuration", &UICraftingQueueItem::formatKeyCraftDuration);
    type.Field("formatKeyCraftRemainsDuration", &UICraftingQueueItem::formatKeyCraftRemainsDuration);
    type.Field("uiTextAmount", &UICraftingQueueItem::uiTextAmount);
    type.Field("uiTextDuration", &UICraftingQueueItem::uiTextDuration);
    type.Field("uiTextRemainsDuration", &UICraftingQueueItem::uiTextRemainsDuration);
    type.Field("imageDurationGage", &UICraftingQueueItem::imageDurationGage);
    type.Field("uiItemCraft", &UICraftingQueueItem::uiItemCraft);
    type.Field("inputAmount", &UICraftingQueueItem::inputAmount);
    type.Operation("OnClickChange", &UICraftingQueueItem::OnClickChange);
    type.Operation("OnClickCancel", &UICraftingQueueItem::OnClickCancel);
}

const ItemCraftFormula* UICraftingQueueItem::Formula() const {
    return ValueOr(GameInstance::ItemCraftFormulas, Data().dataId);
}

ICraftingQueueSource* UICraftingQueueItem::Source() const {
    return craftingQueueManager ? craftingQueueManager->Source() : nullptr;
}

void UICraftingQueueItem::OnClickChange() {
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    if (ICraftingQueueSource* source = Source(); entity && source)
        entity->CallServerChangeCraftingQueueItem(source->ObjectId(), IndexOfData(), AmountInField(inputAmount));
}

void UICraftingQueueItem::OnClickCancel() {
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    if (ICraftingQueueSource* source = Source(); entity && source)
        entity->CallServerCancelCraftingQueueItem(source->ObjectId(), IndexOfData());
}

void UICraftingQueueItem::OnDisable() {
    UIDataForCharacter::OnDisable();
    _craftRemainsDuration = 0;
}

void UICraftingQueueItem::Update() {
    UIDataForCharacter::Update();
    _craftRemainsDuration = std::max(_craftRemainsDuration - Time::DeltaTime(), 0.0f);
    // Only the head of the queue is being crafted.
    if (IndexOfData() >= 1)
        _craftRemainsDuration = 0;
    const ItemCraftFormula* formula = Formula();
    const float duration = formula ? formula->craftDuration : 0;
    SetText(uiTextAmount, formatKeyAmount.Format(AmountTexts::Whole(Data().amount)));
    SetText(uiTextDuration, formatKeyCraftDuration.Format(AmountTexts::Whole(duration)));
    ShowText(uiTextRemainsDuration, _craftRemainsDuration > 0,
             formatKeyCraftRemainsDuration.Format(AmountTexts::Whole(_craftRemainsDuration)));
    if (imageDurationGage) {
        const float fill = duration > 0 ? _craftRemainsDuration / duration : 0;
        imageDurationGage->SetFillAmount(fill);
        imageDurationGage->Owner().SetActive(fill > 0);
    }
}

void UICraftingQueueItem::UpdateUI() {
    if (_craftRemainsDuration <= 0)
        _craftRemainsDuration = Data().craftRemainsDuration;
}

void UICraftingQueueItem::UpdateData() {
    if (std::abs(Data().craftRemainsDuration - _craftRemainsDuration) > 1)
        _craftRemainsDuration = Data().craftRemainsDuration;
    if (!uiItemCraft)
        return;
    const ItemCraftFormula* formula = Formula();
    uiItemCraft->SetVisible(formula != nullptr);
    if (formula)
        uiItemCraft->SetData(formula->itemCraft);
}

void UICraftingQueueItems::Describe(TypeBuilder<UICraftingQueueItems>& type) {
    type.Base<UIListPanel>();
    type.Field("uiFormulas", &UICraftingQueueItems::uiFormulas);
    type.Operation("ShowPlayerCraftingQueue", &UICraftingQueueItems::ShowPlayerCraftingQueue);
}

void UICraftingQueueItems::Show(ICraftingQueueSource* source) {
    const bool isVisible = IsVisible();
    if (isVisible)
        Unsubscribe();
    _source = source;
    if (isVisible) {
        if (uiFormulas) {
            uiFormulas->craftingQueueManager = this;
            uiFormulas->UpdateData();
        }
        Subscribe();
        UpdateData();
    }
    UIListPanel::Show();
}

void UICraftingQueueItems::OnEnable() {
    UIListPanel::OnEnable();
    if (uiDialog)
        uiDialog->craftingQueueManager = this;
    Subscribe();
    if (uiFormulas) {
        uiFormulas->craftingQueueManager = this;
        uiFormulas->Show();
        uiFormulas->UpdateData();
    }
    UpdateData();
}

void UICraftingQueueItems::OnDisable() {
    UIListPanel::OnDisable();
    Unsubscribe();
    _source = nullptr;
}

void UICraftingQueueItems::Subscribe() {
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    if (!_source && entity)
        _source = entity->Crafting();
    if (_source)
        _source->QueueItems().onOperation.Add(this, [this] { UpdateData(); });
}

void UICraftingQueueItems::Unsubscribe() {
    if (_source)
        _source->QueueItems().onOperation.RemoveAll(this);
}

void UICraftingQueueItems::UpdateData() {
    std::vector<CraftingQueueItem> queue;
    if (_source) {
        for (const CraftingQueueItem& entry : _source->QueueItems())
            queue.push_back(entry);
    }
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    Rebuild(
        queue,
        [this, entity](int index, const CraftingQueueItem& entry, UICraftingQueueItem& ui) {
            ui.craftingQueueManager = this;
            ui.Setup(entry, entity, index);
        },
        [](const CraftingQueueItem& entry) { return entry.dataId; });
}

} // namespace Orvane
