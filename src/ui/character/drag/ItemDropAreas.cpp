/*
 * Turns a pointer release over a screen area into one action on the dragged item view. OnDrop
 * finds the drag handler, marks it as dropped and hands the item and its source to OnDropItem,
 * where the concrete area picks the sources it acts on. The mark has to be set before the source
 * handler ends its drag, because that handler reads it to decide whether to act itself.
 */
#include "ui/character/drag/ItemDropAreas.h"

#include "ui/character/items/UICharacterItem.h"

namespace Orvane {

UIDragHandler* ItemDropArea::DroppedHandler(const PointerEvent& event) const {
    if (!UiRect::Of(Owner()).WorldRect().Contains(event.position) || !event.dragged)
        return nullptr;
    UIDragHandler* handler = event.dragged->GetComponent<UIDragHandler>();
    return handler && handler->CanDrop() ? handler : nullptr;
}

void ItemDropArea::OnDrop(const PointerEvent& event) {
    UIDragHandler* handler = DroppedHandler(event);
    if (!handler)
        return;
    // Set before the source is looked at, so a bag item let go on the bag area still counts as
    // dropped although OnDropItem does nothing with it.
    handler->SetIsDropped(true);
    auto* itemHandler = Cast<UICharacterItemDragHandler>(handler);
    if (itemHandler && itemHandler->UIItem())
        OnDropItem(*itemHandler->UIItem(), itemHandler->Location());
}

void DropItemDropHandler::OnDropItem(UICharacterItem& dragged, Source source) {
    if (source == Source::NonEquipItems)
        dragged.OnClickDrop();
}

void NonEquipDropHandler::OnDropItem(UICharacterItem& dragged, Source source) {
    if (source == Source::StorageItems)
        dragged.OnClickMoveFromStorage();
    else if (source == Source::EquipItems)
        dragged.OnClickUnEquip();
}

void CarriedItemDropArea::OnDropItem(UICharacterItem& dragged, Source source) {
    if (source == Source::NonEquipItems || source == Source::EquipItems)
        Act(dragged);
}

void UIDealingItemDropHandler::Act(UICharacterItem& dragged) {
    dragged.OnClickSetDealingItem();
}

void UIRefineItemDropHandler::Act(UICharacterItem& dragged) {
    dragged.OnClickSetRefineItem();
}

void UISellItemDropHandler::Act(UICharacterItem& dragged) {
    dragged.OnClickSell();
}

void UIStorageDropHandler::Act(UICharacterItem& dragged) {
    dragged.OnClickMoveToStorage();
}

} // namespace Orvane
