/*
 * Ties a dialog to a place in the playing character's inventory rather than to an item.
 * GetCharacterItem looks the place up afresh on each call, so the getters and the drawing follow
 * whatever lies there now. Between OnEnable and OnDisable, item changes lead to Refresh, which
 * ends in the derived dialog's OnUpdateCharacterItems. A derived dialog calls Activate before it
 * sends a request, and Refresh then uses the noted id to tell whether the place still holds the
 * same item.
 */
#include "ui/character/smithy/UIBaseOwningCharacterItem.h"

#include "gamedata/GameSession.h"
#include "records/IPlayerCharacterData.h"
#include "records/entries/EquipWeapons.h"

namespace Orvane {

void UIBaseOwningCharacterItem::Describe(TypeBuilder<UIBaseOwningCharacterItem>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("uiCharacterItem", &UIBaseOwningCharacterItem::uiCharacterItem);
    type.Field("hasItemObjects", &UIBaseOwningCharacterItem::hasItemObjects);
    type.Field("noItemObjects", &UIBaseOwningCharacterItem::noItemObjects);
}

CharacterItemPtr UIBaseOwningCharacterItem::GetCharacterItem() const {
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    if (!character)
        return nullptr;
    // The index can outlive a change in the lists, hence the HasIndex checks before each access.
    const int index = IndexOfData();
    switch (GetInventoryType()) {
    case InventoryType::NonEquipItems:
        return character->NonEquipItems().HasIndex(index) ? character->NonEquipItems()[index] : nullptr;
    case InventoryType::EquipItems:
        return character->EquipItems().HasIndex(index) ? character->EquipItems()[index] : nullptr;
    case InventoryType::EquipWeaponRight:
    case InventoryType::EquipWeaponLeft: {
        // A weapon of a set that is not drawn is named by its set, and is out of reach here: the server works only
        // on the drawn hands.
        if (index >= 0 && index != character->EquipWeaponSet())
            return nullptr;
        const EquipWeaponsPtr weapons = character->GetEquipWeapons();
        if (!weapons)
            return nullptr;
        return GetInventoryType() == InventoryType::EquipWeaponRight ? weapons->rightHand : weapons->leftHand;
    }
    default:
        return nullptr;
    }
}

IEquipmentItem* UIBaseOwningCharacterItem::EquipmentItem() const {
    const CharacterItemPtr item = GetCharacterItem();
    return item ? item->GetEquipmentItem() : nullptr;
}

// The fallback of 1 covers a null pointer only; an empty slot's record answers with its own level.
// Amount works the same way with 0.
int32_t UIBaseOwningCharacterItem::Level() const {
    const CharacterItemPtr item = GetCharacterItem();
    return item ? item->level : 1;
}

int32_t UIBaseOwningCharacterItem::Amount() const {
    const CharacterItemPtr item = GetCharacterItem();
    return item ? item->amount : 0;
}

// The base call comes first because Refresh does nothing while the dialog is not visible. An id
// noted during an earlier showing is dropped before it can be compared.
void UIBaseOwningCharacterItem::Show() {
    UISelectionEntry::Show();
    _activeItemId.reset();
    Refresh();
}

void UIBaseOwningCharacterItem::Hide() {
    UISelectionEntry::Hide();
    SetData(UIOwningCharacterItemData());
}

void UIBaseOwningCharacterItem::OnEnable() {
    UISelectionEntry::OnEnable();
    _changes.Follow(this, &UIBaseOwningCharacterItem::Refresh);
}

void UIBaseOwningCharacterItem::OnDisable() {
    UISelectionEntry::OnDisable();
    _changes.Stop();
}

// The objects are set from the slot's state at each Update, so they do not depend on a change
// event.
void UIBaseOwningCharacterItem::Update() {
    UISelectionEntry::Update();
    const bool hasItem = NotEmptySlot(GetCharacterItem());
    SetActive(hasItemObjects, hasItem);
    SetActive(noItemObjects, !hasItem);
}

void UIBaseOwningCharacterItem::UpdateData() {
    ShowItem();
}

void UIBaseOwningCharacterItem::ShowItem() {
    if (!uiCharacterItem)
        return;
    const CharacterItemPtr item = GetCharacterItem();
    uiCharacterItem->SetVisible(NotEmptySlot(item));
    // Setup reads the item's level, so it must stay behind the empty-slot test.
    if (NotEmptySlot(item))
        uiCharacterItem->Setup(UICharacterItemData(item, item->level, GetInventoryType()),
                               GameSession::PlayingCharacter(), IndexOfData());
}

void UIBaseOwningCharacterItem::Refresh() {
    if (!IsVisible())
        return;
    if (_activeItemId) {
        // The work destroyed the item or moved it: the slot now holds something else, which is not what was asked.
        const CharacterItemPtr item = GetCharacterItem();
        if (IsEmptySlot(item) || item->id != *_activeItemId) {
            // If id "a" was noted and the place now holds "b", the dialog lets go of the place.
            // The id is cleared before SetData, so nothing that runs from there can compare with
            // it. The update below still follows and draws the emptied state.
            _activeItemId.reset();
            SetData(UIOwningCharacterItemData());
        }
    }
    OnUpdateCharacterItems();
}

bool UIBaseOwningCharacterItem::Activate() {
    const CharacterItemPtr item = GetCharacterItem();
    if (IsEmptySlot(item))
        return false;
    // The id stays noted after a refresh that finds the same item, so a later replacement is
    // noticed too.
    _activeItemId = item->id;
    return true;
}

} // namespace Orvane
