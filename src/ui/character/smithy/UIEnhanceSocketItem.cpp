/*
 * Puts socket enhancers into an item and takes them out again. One list offers the enhancers in
 * the bag, the other shows those already in the item's sockets, and the selection in each supplies
 * the argument for its request. OnUpdateCharacterItems rebuilds both lists, keeping each entry's
 * index in the second equal to its socket number, which removal relies on. The removal price is
 * brought up to date separately, in Update.
 */
#include "ui/character/smithy/UIEnhanceSocketItem.h"

#include "combat/rules/BaseGameplayRule.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/SocketEnhancerItem.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/handlers/IClientInventoryHandlers.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"

namespace Orvane {

void UIEnhanceSocketItem::Describe(TypeBuilder<UIEnhanceSocketItem>& type) {
    type.Base<UIBaseOwningCharacterItem>();
    DescribePrice(type);
    type.Field("uiSocketEnhancerItems", &UIEnhanceSocketItem::uiSocketEnhancerItems);
    type.Field("uiAppliedSocketEnhancerItems", &UIEnhanceSocketItem::uiAppliedSocketEnhancerItems);
    type.Operation("OnClickEnhanceSocket", &UIEnhanceSocketItem::OnClickEnhanceSocket);
    type.Operation("OnClickRemoveEnhancer", &UIEnhanceSocketItem::OnClickRemoveEnhancer);
}

// The limit comes from the gameplay rule, which needs both character and item; if any of them is
// absent the answer is 0, and CanEnhance is then false.
uint8_t UIEnhanceSocketItem::MaxSocket() const {
    const IPlayerCharacterData* character = GameSession::PlayingCharacter();
    const CharacterItemPtr item = GetCharacterItem();
    BaseGameplayRule* rule = GameInstance::Singleton() ? GameInstance::Singleton()->GameplayRule() : nullptr;
    return rule && character && item ? rule->GetItemMaxSocket(*character, *item) : 0;
}

bool UIEnhanceSocketItem::CanEnhance() const {
    const CharacterItemPtr item = GetCharacterItem();
    return item && MaxSocket() > 0 && Count(item->sockets) < MaxSocket();
}

int32_t UIEnhanceSocketItem::SelectedEnhancerId() const {
    UICharacterItem* selected = uiSocketEnhancerItems ? uiSocketEnhancerItems->SelectedUI() : nullptr;
    // The conditional yields a pointer of its own, not a reference into the entry, and binding it
    // to a const reference keeps it alive to the end of the method.
    const CharacterItemPtr& item = selected ? selected->Data().characterItem : nullptr;
    // 0 means that no enhancer is chosen, just as it marks an empty socket in the item's list.
    return item && item->GetSocketEnhancerItem() ? item->dataId : 0;
}

int UIEnhanceSocketItem::SelectedSocketIndex() const {
    UICharacterItem* selected = uiAppliedSocketEnhancerItems ? uiAppliedSocketEnhancerItems->SelectedUI() : nullptr;
    // 0 is the first socket, so "none" has to be -1 and callers test for a negative value.
    return selected ? selected->IndexOfData() : -1;
}

void UIEnhanceSocketItem::OnClickEnhanceSocket() {
    const int32_t enhancerId = SelectedEnhancerId();
    // The selection is checked before Activate, so a click with no enhancer chosen leaves no item
    // noted.
    if (enhancerId == 0 || !Activate() || !GameInstance::ClientInventoryHandlers)
        return;
    GameInstance::ClientInventoryHandlers->RequestEnhanceSocketItem(
        {.inventoryType = GetInventoryType(), .index = IndexOfData(), .enhancerId = enhancerId, .socketIndex = -1},
        ClientInventoryActions::ResponseEnhanceSocketItem);
}

void UIEnhanceSocketItem::OnClickRemoveEnhancer() {
    const int socketIndex = SelectedSocketIndex();
    if (socketIndex < 0 || !Activate() || !GameInstance::ClientInventoryHandlers)
        return;
    GameInstance::ClientInventoryHandlers->RequestRemoveEnhancerFromItem(
        {.inventoryType = GetInventoryType(), .index = IndexOfData(), .socketIndex = socketIndex},
        ClientInventoryActions::ResponseRemoveEnhancerFromItem);
}

void UIEnhanceSocketItem::OnUpdateCharacterItems() {
    ShowItem();
    IPlayerCharacterData* character = GameSession::PlayingCharacter();
    if (uiSocketEnhancerItems) {
        // Filter and selection mode are set before UpdateData, so that the list is built with
        // them.
        uiSocketEnhancerItems->filterItemTypes = {ItemType::SocketEnhancer};
        uiSocketEnhancerItems->CacheSelectionManager().selectionMode = UISelectionMode::SelectSingle;
        uiSocketEnhancerItems->UpdateData(character);
    }
    if (!uiAppliedSocketEnhancerItems)
        return;
    // The records below are made up for display and lie in none of the character's inventories.
    uiAppliedSocketEnhancerItems->inventoryType = InventoryType::Unknow;
    uiAppliedSocketEnhancerItems->CacheSelectionManager().selectionMode = UISelectionMode::SelectSingle;
    uiAppliedSocketEnhancerItems->filterItemTypes = {ItemType::SocketEnhancer};
    std::vector<CharacterItemPtr> sockets;
    const CharacterItemPtr item = GetCharacterItem();
    if (NotEmptySlot(item) && EquipmentItem()) {
        // One record a socket, so that each entry's index is its socket's; the filter leaves the empty ones out.
        for (const int32_t enhancerId : item->sockets)
            sockets.push_back(enhancerId != 0 ? CharacterItem::Create(enhancerId, 1, 1, 0)
                                              : CharacterItem::CreateEmptySlot());
    }
    // Also called with no records, which clears the sockets of an item shown before.
    uiAppliedSocketEnhancerItems->UpdateData(character, sockets);
}

void UIEnhanceSocketItem::Update() {
    UIBaseOwningCharacterItem::Update();
    // The price is that of taking an enhancer out, which matters once a socket is chosen.
    const GameInstance* game = GameInstance::Singleton();
    // Choosing a socket changes no item, so the selection is polled here instead of waiting for
    // Refresh. A null price stands for no socket chosen.
    if (!game || SelectedSocketIndex() < 0)
        return ShowPrice(nullptr);
    ShowPrice(&game->enhancerRemoval);
}

} // namespace Orvane
