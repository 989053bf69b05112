/*
 * Decides what happens when an item view is let go on a slot, from the item's source and the
 * inventory type of the slot. Both handlers first make sure that there is a target view, then
 * OnDropItem branches on the source and either sends a request or calls a click action of the
 * dragged view. No slot is changed here; the answers to the requests go to the Response callbacks.
 * Bag items that go onto the body pass through EquipItem in both.
 */
#include "ui/character/drag/ItemSlotDropAreas.h"

#include "gamedata/items/ItemExtensions.h"
#include "network/actions/ClientGenericActions.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/actions/ClientStorageActions.h"
#include "network/handlers/ClientInventoryHandlersExtensions.h"
#include "network/handlers/IClientStorageHandlers.h"
#include "ui/character/items/UICharacterItem.h"

namespace Orvane {
namespace {

// The two weapon hands have inventory types of their own, so a test for EquipItems alone would
// miss them.
bool IsWorn(InventoryType type) {
    return type == InventoryType::EquipItems || type == InventoryType::EquipWeaponRight ||
           type == InventoryType::EquipWeaponLeft;
}

} // namespace

void ItemSlotDropArea::Describe(TypeBuilder<ItemSlotDropArea>& type) {
    type.Field("uiCharacterItem", &ItemSlotDropArea::uiCharacterItem);
}

void ItemSlotDropArea::OnStart() {
    if (!uiCharacterItem)
        uiCharacterItem = GetComponent<UICharacterItem>();
}

bool ItemSlotDropArea::HasTarget(std::string_view logTag) const {
    if (!uiCharacterItem)
        Log::Warning(logTag, "`uicharacterItem` is empty");
    return uiCharacterItem != nullptr;
}

void ItemSlotDropArea::EquipItem(UICharacterItem& dragged) {
    UICharacterItem& target = *uiCharacterItem;
    if (!target.IsSetupAsEquipSlot())
        return;
    const InventoryType type = target.GetInventoryType();
    // An armour slot needs armour whose equip position equals the slot's own; the null test comes
    // first because the position is read from the armour. A hand slot takes a weapon or a shield,
    // and which hand it is plays no part here. Boots let go on a helmet slot give false, so the
    // player gets the message and no request is sent.
    const bool fits = type == InventoryType::EquipItems
                          ? dragged.GetArmorItem() &&
                                ItemExtensions::GetEquipPosition(dragged.GetArmorItem()) == target.EquipPosition()
                          : (dragged.GetWeaponItem() || dragged.GetShieldItem());
    if (!fits) {
        ClientGenericActions::ClientReceiveGameMessage(UITextKeys::UI_ERROR_CANNOT_EQUIP);
        return;
    }
    if (GameSession::ClientInventoryHandlers) {
        // The type and slot index together name the destination: for a hand, the index is the
        // weapon set. Both callbacks are passed because the same call serves armour and weapons.
        RequestEquipItem(*GameSession::ClientInventoryHandlers, dragged.IndexOfData(), type, target.EquipSlotIndex(),
                         ClientInventoryActions::ResponseEquipArmor, ClientInventoryActions::ResponseEquipWeapon);
    }
}

void UIEquipItemSlotDropHandler::OnDrop(const PointerEvent& event) {
    // Without a target the base is not called, so the drag stays unmarked, and OnDropItem can rely
    // on uiCharacterItem being set.
    if (HasTarget("UIEquipItemSlotDropHandler"))
        ItemDropArea::OnDrop(event);
}

void UIEquipItemSlotDropHandler::OnDropItem(UICharacterItem& dragged, Source source) {
    UICharacterItem& target = *uiCharacterItem;
    // The index of the item now in the slot goes along; it is -1 for a slot that UIEquipItems has
    // set up as empty. Worn items match neither branch, yet the base has already marked them as
    // dropped, so they stay on.
    if (source == Source::StorageItems)
        dragged.OnClickMoveFromStorage(target.GetInventoryType(), target.EquipSlotIndex(), target.IndexOfData());
    else if (source == Source::NonEquipItems)
        EquipItem(dragged);
}

void UICharacterItemDropHandler::Describe(TypeBuilder<UICharacterItemDropHandler>& type) {
    type.Base<ItemSlotDropArea>();
    type.Field("doNotUnEquipItem", &UICharacterItemDropHandler::doNotUnEquipItem);
    type.Field("doNotSwapOrMergeItem", &UICharacterItemDropHandler::doNotSwapOrMergeItem);
    type.Field("doNotEquipItem", &UICharacterItemDropHandler::doNotEquipItem);
    type.Field("doNotMoveToStorage", &UICharacterItemDropHandler::doNotMoveToStorage);
    type.Field("doNotMoveFromStorage", &UICharacterItemDropHandler::doNotMoveFromStorage);
    type.Field("doNotSwapOrMergeStorageItem", &UICharacterItemDropHandler::doNotSwapOrMergeStorageItem);
    type.Field("doNotSwapOrMergeWithStorageItem", &UICharacterItemDropHandler::doNotSwapOrMergeWithStorageItem);
    type.Field("doNotSwapOrMergeWithInventoryItem", &UICharacterItemDropHandler::doNotSwapOrMergeWithInventoryItem);
}

// Does not go through ItemDropArea::OnDrop, which would mark a drag from any source. An item let
// go on its own view is passed over too and stays unmarked.
void UICharacterItemDropHandler::OnDrop(const PointerEvent& event) {
    if (!HasTarget("UICharacterItemDropHandler"))
        return;
    UIDragHandler* handler = DroppedHandler(event);
    auto* itemHandler = Cast<UICharacterItemDragHandler>(handler);
    // Loot and hotkeys are left to their own sources, which act when they are let go.
    if (itemHandler && itemHandler->UIItem() && itemHandler->UIItem() != uiCharacterItem.Get())
        OnDropItem(*itemHandler->UIItem(), itemHandler->Location());
}

void UICharacterItemDropHandler::OnDropItem(UICharacterItem& dragged, Source source) {
    auto* handler = Cast<UICharacterItemDragHandler>(dragged.GetComponent<UIDragHandler>());
    // Called for the three handled sources before any flag is checked. A bag item refused by
    // doNotEquipItem therefore still counts as dropped, and its own release action does not run.
    const auto markDropped = [&] {
        if (handler)
            handler->SetIsDropped(true);
    };
    switch (source) {
    case Source::NonEquipItems:
        markDropped();
        return OnDropNonEquipItem(dragged);
    case Source::EquipItems:
        markDropped();
        return OnDropEquipItem(dragged);
    case Source::StorageItems:
        markDropped();
        return OnDropStorageItem(dragged);
    default:
        return;
    }
}

void UICharacterItemDropHandler::MoveToStorage(UICharacterItem& dragged) const {
    // Let go on storage slot 7, the item is sent there with index 7, or with -1 when
    // doNotSwapOrMergeWithStorageItem is set.
    if (!doNotMoveToStorage)
        dragged.OnClickMoveToStorage(doNotSwapOrMergeWithStorageItem ? -1 : uiCharacterItem->IndexOfData());
}

void UICharacterItemDropHandler::OnDropNonEquipItem(UICharacterItem& dragged) {
    const InventoryType type = uiCharacterItem->GetInventoryType();
    if (IsWorn(type)) {
        if (!doNotEquipItem)
            EquipItem(dragged);
    } else if (type == InventoryType::StorageItems) {
        MoveToStorage(dragged);
    } else if (type == InventoryType::NonEquipItems && !doNotSwapOrMergeItem && GameSession::ClientInventoryHandlers) {
        GameSession::ClientInventoryHandlers->RequestSwapOrMergeItem(
            {.fromIndex = dragged.IndexOfData(), .toIndex = uiCharacterItem->IndexOfData()},
            ClientInventoryActions::ResponseSwapOrMergeItem);
    }
}

void UICharacterItemDropHandler::OnDropEquipItem(UICharacterItem& dragged) {
    // A worn item let go on another worn slot matches neither branch, so nothing is sent and it
    // stays where it is.
    const InventoryType type = uiCharacterItem->GetInventoryType();
    if (type == InventoryType::StorageItems) {
        MoveToStorage(dragged);
    } else if (type == InventoryType::NonEquipItems && !doNotUnEquipItem && GameSession::ClientInventoryHandlers) {
        RequestUnEquipItem(*GameSession::ClientInventoryHandlers, dragged.GetInventoryType(), dragged.IndexOfData(),
                           dragged.EquipSlotIndex(), uiCharacterItem->IndexOfData(),
                           ClientInventoryActions::ResponseUnEquipArmor, ClientInventoryActions::ResponseUnEquipWeapon);
    }
}

void UICharacterItemDropHandler::OnDropStorageItem(UICharacterItem& dragged) {
    const InventoryType type = uiCharacterItem->GetInventoryType();
    if (type == InventoryType::NonEquipItems || IsWorn(type)) {
        if (!doNotMoveFromStorage) {
            dragged.OnClickMoveFromStorage(type, uiCharacterItem->EquipSlotIndex(),
                                           doNotSwapOrMergeWithInventoryItem ? -1 : uiCharacterItem->IndexOfData());
        }
    } else if (type == InventoryType::StorageItems && !doNotSwapOrMergeStorageItem &&
               GameSession::ClientStorageHandlers) {
        // Both indices lie in the storage that is open, so one storage type and one owner serve
        // for the two of them.
        GameSession::ClientStorageHandlers->RequestSwapOrMergeStorageItem(
            {.storageType = GameSession::OpenedStorageType,
             .storageOwnerId = GameSession::OpenedStorageOwnerId,
             .fromIndex = dragged.IndexOfData(),
             .toIndex = uiCharacterItem->IndexOfData()},
            ClientStorageActions::ResponseSwapOrMergeStorageItem);
    }
}

} // namespace Orvane
