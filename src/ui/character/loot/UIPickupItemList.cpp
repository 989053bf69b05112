/*
 * Lists drops from records that the caller supplies and sends pick-up requests to the server, for
 * the selected drop by its object id or for all nearby at once.
 */
#include "ui/character/loot/UIPickupItemList.h"

#include "entities/characters/BasePlayerCharacterEntity.h"

#include <charconv>

namespace Orvane {

void UIPickupItemList::Describe(TypeBuilder<UIPickupItemList>& type) {
    type.Base<UICharacterItems>();
    type.Field("pickUpOnSelect", &UIPickupItemList::pickUpOnSelect);
    type.Operation("OnClickPickUpSelectedItem", &UIPickupItemList::OnClickPickUpSelectedItem);
    type.Operation("OnClickPickupNearbyItems", &UIPickupItemList::OnClickPickupNearbyItems);
}

void UIPickupItemList::UpdateData(std::span<const CharacterItemPtr> characterItems) {
    // Keeps selections made during the refill from reaching the pick-up in OnSelect.
    _readyToPickUp = false;
    inventoryType = InventoryType::Unknow;
    UpdateData(GameSession::PlayingCharacter(), characterItems);
    _readyToPickUp = true;
}

void UIPickupItemList::OnSelect(UICharacterItem* ui) {
    UICharacterItems::OnSelect(ui);
    if (pickUpOnSelect && _readyToPickUp)
        OnClickPickUpSelectedItem();
}

void UIPickupItemList::OnClickPickUpSelectedItem() {
    const UICharacterItem* selected = CacheSelectionManager().SelectedUI();
    const std::string id = selected ? selected->ItemId() : "";
    uint32_t objectId = 0;
    // Turns the record's id back into a number, "42" into 42. An empty id, one that doesn't start
    // with a digit, or one too large for 32 bits sends nothing.
    if (id.empty() || std::from_chars(id.data(), id.data() + id.size(), objectId).ec != std::errc())
        return;
    if (BasePlayerCharacterEntity* player = GameSession::PlayingCharacterEntity())
        player->CallServerPickupItem(objectId);
}

// Sends no ids, so neither the selection nor the listed records matter here.
void UIPickupItemList::OnClickPickupNearbyItems() {
    if (BasePlayerCharacterEntity* player = GameSession::PlayingCharacterEntity())
        player->CallServerPickupNearbyItems();
}

} // namespace Orvane
