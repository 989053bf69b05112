/*
 * Shows the items of an opened storage, with their total weight and slot count set against its
 * limits. Show records which storage is open before the base class shows the window, and item
 * notifications then arrive through UpdateData. The totals are gathered from the event raised for
 * each generated entry, and Update turns them into text. Disabling the window ends the
 * subscriptions and asks for the storage to be closed, unless Hide was told to keep it open.
 */
#include "ui/character/storage/UIStorageItems.h"

#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "network/actions/ClientStorageActions.h"
#include "network/handlers/IClientStorageHandlers.h"

namespace Orvane {

void UIStorageItems::Describe(TypeBuilder<UIStorageItems>& type) {
    type.Base<UICharacterItems>();
    type.Field("formatKeyWeightLimit", &UIStorageItems::formatKeyWeightLimit);
    type.Field("formatKeySlotLimit", &UIStorageItems::formatKeySlotLimit);
    type.Field("uiTextWeightLimit", &UIStorageItems::uiTextWeightLimit);
    type.Field("uiTextSlotLimit", &UIStorageItems::uiTextSlotLimit);
}

void UIStorageItems::Show(StorageType storageType, std::string storageOwnerId, BaseGameEntity* targetEntity,
                          int weightLimit, int slotLimit) {
    _opened = {storageType, std::move(storageOwnerId), targetEntity, weightLimit, slotLimit};
    UICharacterItems::Show();
}

void UIStorageItems::Hide(bool keepStorageOpen) {
    // Set before the base hides, because OnDisable reads it to decide on the close request and
    // then resets it.
    _keepStorageOpen = keepStorageOpen;
    UICharacterItems::Hide();
}

void UIStorageItems::UpdateData(const std::vector<CharacterItemPtr>& characterItems) {
    UpdateData(GameSession::PlayingCharacter(), characterItems);
}

void UIStorageItems::GenerateList() {
    // Reset before the entries are generated, since CountEntry adds to both; otherwise a second
    // pass over 3 items would show 6 slots.
    _totalWeight = 0;
    _usedSlots = 0;
    UICharacterItems::GenerateList();
}

void UIStorageItems::CountEntry(int, const CharacterItemPtr& item) {
    if (!NotEmptySlot(item))
        return;
    // A stack weighs per piece but takes one slot: 10 pieces of weight 0.5 add 5 to the weight and
    // 1 to the slots.
    _totalWeight += item->GetItem()->weight * item->amount;
    ++_usedSlots;
}

void UIStorageItems::OnEnable() {
    inventoryType = InventoryType::StorageItems;
    ClientStorageActions::onNotifyStorageItemsUpdated.Add(
        this, [this](const std::vector<CharacterItemPtr>& items) { UpdateData(items); });
    // Added before the base is enabled, so that entries generated from there on are counted.
    onGenerateEntry.Add(this, &UIStorageItems::CountEntry);
    UICharacterItems::OnEnable();
}

void UIStorageItems::OnDisable() {
    ClientStorageActions::onNotifyStorageItemsUpdated.RemoveAll(this);
    onGenerateEntry.RemoveAll(this);
    if (!_keepStorageOpen && GameInstance::ClientStorageHandlers)
        GameInstance::ClientStorageHandlers->RequestCloseStorage(ClientStorageActions::ResponseCloseStorage);
    _keepStorageOpen = false;
    _opened = {};
    UICharacterItems::OnDisable();
}

void UIStorageItems::Update() {
    if (_opened.weightLimit < 1)
        SetText(uiTextWeightLimit, LanguageManager::GetText(UITextKeys::UI_LABEL_UNLIMIT_WEIGHT));
    else
        SetText(uiTextWeightLimit,
                formatKeyWeightLimit.Format(Text::Number(_totalWeight, "N2"), Text::Number(_opened.weightLimit, "N2")));
    if (_opened.slotLimit < 1)
        SetText(uiTextSlotLimit, LanguageManager::GetText(UITextKeys::UI_LABEL_UNLIMIT_SLOT));
    else
        SetText(uiTextSlotLimit,
                formatKeySlotLimit.Format(Text::Number(_usedSlots, "N0"), Text::Number(_opened.slotLimit, "N0")));
    UICharacterItems::Update();
}

} // namespace Orvane
