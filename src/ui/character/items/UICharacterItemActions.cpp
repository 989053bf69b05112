/*
 * Turns a player's click on an item view into a server request or a dialog. A click handler first
 * checks that the item belongs to the player's character and lies where the action applies; for
 * stacks, AskForAmount then gets a number and passes it to the matching confirm method, which
 * deselects and sends. No inventory is changed here: an index or id goes out through the
 * GameSession handlers or the playing entity, and the handler requests also take a response
 * callback. The client handlers, dialogs and entity are global and can be missing, so they are
 * tested before use.
 */
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/ItemUIVisibility.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/actions/ClientStorageActions.h"
#include "network/handlers/ClientInventoryHandlersExtensions.h"
#include "network/handlers/IClientStorageHandlers.h"
#include "ui/character/items/UICharacterItem.h"
#include "ui/character/loot/UIItemsContainer.h"
#include "ui/shell/dialogs/UISceneGlobal.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"
#include "world/loot/ItemsContainerEntity.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

namespace Orvane {
namespace {

// Callers test the result for null before they read a setting from it.
const GameInstance* Settings() {
    return GameInstance::Singleton();
}

bool IsWornType(InventoryType type) {
    return type == InventoryType::EquipItems || type == InventoryType::EquipWeaponRight ||
           type == InventoryType::EquipWeaponLeft;
}

} // namespace

// Both halves matter: the type alone would also match the same kind of list shown for another
// character. The click handlers call this before a dialog opens, and their confirm methods do not
// repeat it.
bool UICharacterItem::IsOwnedIn(InventoryType inventoryType) const {
    return IsOwningCharacter() && GetInventoryType() == inventoryType;
}

// OnClickMoveToStorage accepts these beside bag items, so a worn piece can go to storage without
// being taken off first.
bool UICharacterItem::IsWorn() const {
    return IsOwningCharacter() && IsWornType(GetInventoryType());
}

// Gate for the refine, repair and socket actions. An item that is not equipment fails, a piece
// outside the two hands passes at once, and a weapon in hand passes only if its weapon set is the
// character's current one. With set 0 in use, a sword of set 1 is refused until the player
// switches sets.
bool UICharacterItem::IsReachableBySmith() const {
    if (!IsOwningCharacter() || !EquipmentItem())
        return false;
    const InventoryType type = GetInventoryType();
    if (type != InventoryType::EquipWeaponRight && type != InventoryType::EquipWeaponLeft)
        return true;
    // The server works on the hands of the set in use, so the weapons of another set are out of reach.
    const ICharacterData* character = Character();
    // A view set up as an equip slot knows its own slot index; other views take the set from the
    // record.
    const uint8_t weaponSet = IsSetupAsEquipSlot() ? EquipSlotIndex() : GetCharacterItem()->equipSlotIndex;
    // Without a character there is no current set to compare with, so the weapon counts as out of
    // reach.
    return character && weaponSet == character->EquipWeaponSet();
}

// A view can be without a manager, and then there is nothing to deselect. The confirm methods call
// this before they read IndexOfData, so deselecting has to leave the view's item and index as they
// are.
void UICharacterItem::DeselectInManager() {
    if (selectionManager)
        selectionManager->DeselectSelectedUI();
}

// Wraps an action for an answer that comes later. The lambda holds a Ref to the view and the id
// taken now, as the dialog opens. If the view showed item A then and shows item B at the answer,
// the answer is dropped instead of acting on B.
std::function<void(int32_t)> UICharacterItem::WhileUnchanged(std::function<void(int32_t)> act) {
    // A pooled view may show another record by the time that the player answers.
    return [view = Ref<UICharacterItem>(this), id = ItemId(), act = std::move(act)](int32_t amount) {
        // The view has to be tested before its id is read. Only the id is compared; the amount
        // passes through as the player gave it.
        if (view && view->ItemId() == id)
            act(amount);
    };
}

// Common path of the stack actions. One unit needs no number, so act runs before this call
// returns; otherwise a dialog opens and act runs later or not at all. Callers must not go on as if
// the action were done. A stack of 20 offers 1 to 20 and starts at 20, so a plain confirm takes
// the whole stack.
void UICharacterItem::AskForAmount(UITextKeys title, UITextKeys description, std::function<void(int32_t)> act) {
    const CharacterItemPtr& item = GetCharacterItem();
    if (!item)
        return;
    // Tested before the dialogs are looked up, so single items work even without a UISceneGlobal.
    // No WhileUnchanged is needed, as the action follows the click directly.
    if (item->amount == 1)
        return act(1);
    UISceneGlobal* dialogs = UISceneGlobal::Singleton();
    if (!dialogs)
        return;
    // The guard is put around act here, which is why callers can pass lambdas that capture a bare
    // this.
    dialogs->ShowInputDialog(LanguageManager::GetText(title), LanguageManager::GetText(description),
                             IntegerPrompt{.onConfirm = WhileUnchanged(std::move(act)),
                                           .minAmount = 1,
                                           .maxAmount = item->amount,
                                           .defaultAmount = item->amount});
}

// Equips from the bag into the weapon set now in use. This method does not look at whether the
// item is armour or a weapon, so it hands over the responses for both.
void UICharacterItem::OnClickEquip() {
    IPlayerCharacterData* playing = GameSession::PlayingCharacter();
    if (!IsOwnedIn(InventoryType::NonEquipItems) || !playing || !GameSession::ClientInventoryHandlers)
        return;
    DeselectInManager();
    RequestEquipItem(*GameSession::ClientInventoryHandlers, *playing, IndexOfData(), playing->EquipWeaponSet(),
                     ClientInventoryActions::ResponseEquipArmor, ClientInventoryActions::ResponseEquipWeapon);
}

void UICharacterItem::OnClickUnEquip() {
    if (!IsOwningCharacter() || GetInventoryType() == InventoryType::NonEquipItems || !GetCharacterItem() ||
        !GameSession::ClientInventoryHandlers)
        return;
    DeselectInManager();
    // The equip slot is read from the record, so it does not depend on the view being set up as an
    // equip slot.
    RequestUnEquipItem(*GameSession::ClientInventoryHandlers, GetInventoryType(), IndexOfData(),
                       GetCharacterItem()->equipSlotIndex, -1, ClientInventoryActions::ResponseUnEquipArmor,
                       ClientInventoryActions::ResponseUnEquipWeapon);
}

void UICharacterItem::OnClickUse() {
    if (!IsOwningCharacter() || !GetCharacterItem())
        return;
    DeselectInManager();
    // Through the bar's hidden slot, so that an item that needs aiming is aimed as it is on the bar.
    UICharacterHotkeys::SetupAndUseOtherHotkey(HotkeyType::Item, GetCharacterItem()->id);
}

// Both modes end in OnDropAmountConfirmed and the same server call. The setting only picks the
// texts and whether a single unit needs a confirmation.
void UICharacterItem::OnClickDrop() {
    if (!IsOwnedIn(InventoryType::NonEquipItems) || !GameSession::PlayingCharacterEntity() || !GetCharacterItem() ||
        !Settings())
        return;
    // It captures a bare this, so it may reach a dialog only inside WhileUnchanged. AskForAmount
    // sees to that itself; the yes-or-no branch below does it by hand.
    const auto drop = [this](int32_t amount) { OnDropAmountConfirmed(amount); };
    switch (Settings()->playerDropItemMode) {
    case PlayerDropItemMode::DropOnGround:
        return AskForAmount(UITextKeys::UI_DROP_ITEM, UITextKeys::UI_DROP_ITEM_DESCRIPTION, drop);
    case PlayerDropItemMode::DestroyItem:
        // AskForAmount would act on a single unit without a question. Destroying needs one, so one
        // unit gets a yes-or-no dialog, and a yes acts with an amount of 1.
        if (GetCharacterItem()->amount == 1) {
            if (UISceneGlobal* dialogs = UISceneGlobal::Singleton()) {
                dialogs->ShowMessageDialog(LanguageManager::GetText(UITextKeys::UI_DESTROY_ITEM),
                                           LanguageManager::GetText(UITextKeys::UI_DESTROY_ITEM_DESCRIPTION),
                                           MessageDialogOptions::YesOrNo([act = WhileUnchanged(drop)] { act(1); }));
            }
            return;
        }
        // With more than one unit, the amount dialog is itself the confirmation.
        return AskForAmount(UITextKeys::UI_DESTROY_ITEM, UITextKeys::UI_DESTROY_ITEM_DESCRIPTION, drop);
    }
}

void UICharacterItem::OnDropAmountConfirmed(int32_t amount) {
    DeselectInManager();
    // Looked up again, since the entity that the click handler saw may be gone by the time that
    // the dialog is answered.
    if (BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity())
        entity->CallServerDropItem(IndexOfData(), amount);
}

// Bag items only, so a worn piece has to be taken off before it can be sold.
void UICharacterItem::OnClickSell() {
    if (IsOwnedIn(InventoryType::NonEquipItems)) {
        AskForAmount(UITextKeys::UI_SELL_ITEM, UITextKeys::UI_SELL_ITEM_DESCRIPTION,
                     [this](int32_t amount) { OnSellItemAmountConfirmed(amount); });
    }
}

void UICharacterItem::OnSellItemAmountConfirmed(int32_t amount) {
    DeselectInManager();
    // An amount of zero or less sends nothing, though the selection is already dropped by then.
    if (amount <= 0 || !GameSession::ClientInventoryHandlers)
        return;
    // The request names the item by index alone, so it relies on the view still showing the item
    // that was clicked, which the guard in AskForAmount has checked.
    GameSession::ClientInventoryHandlers->RequestSellItem({.index = IndexOfData(), .amount = amount},
                                                          ClientInventoryActions::ResponseSellItem);
}

void UICharacterItem::OnClickSetDealingItem() {
    if (IsOwnedIn(InventoryType::NonEquipItems)) {
        AskForAmount(UITextKeys::UI_OFFER_ITEM, UITextKeys::UI_OFFER_ITEM_DESCRIPTION,
                     [this](int32_t amount) { OnSetDealingItemAmountConfirmed(amount); });
    }
}

// The offer names the item by its record id, where the drop, sell and storage requests send an
// index.
void UICharacterItem::OnSetDealingItemAmountConfirmed(int32_t amount) {
    DeselectInManager();
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    // The record is tested because its id is read from it; the entity and its dealing component
    // can also be missing when a dialog is answered.
    if (entity && entity->Dealing() && GetCharacterItem())
        entity->Dealing()->CallServerSetDealingItem(GetCharacterItem()->id, amount);
}

void UICharacterItem::OnClickMoveToStorage(int storageItemIndex) {
    if (!IsOwnedIn(InventoryType::NonEquipItems) && !IsWorn())
        return;
    // The target index is copied into the lambda, because the parameter is gone when the dialog
    // answers.
    AskForAmount(UITextKeys::UI_MOVE_ITEM_TO_STORAGE, UITextKeys::UI_MOVE_ITEM_TO_STORAGE_DESCRIPTION,
                 [this, storageItemIndex](int32_t amount) { OnClickMoveToStorageConfirmed(storageItemIndex, amount); });
}

void UICharacterItem::OnClickMoveToStorageConfirmed(int storageItemIndex, int32_t amount) {
    DeselectInManager();
    if (!GameSession::ClientStorageHandlers)
        return;
    // The opened storage is read when the request is sent, not at the click. The inventory type
    // goes along because the same index means one item in the bag and another among the worn
    // pieces.
    GameSession::ClientStorageHandlers->RequestMoveItemToStorage({.storageType = GameSession::OpenedStorageType,
                                                                  .storageOwnerId = GameSession::OpenedStorageOwnerId,
                                                                  .inventoryItemIndex = IndexOfData(),
                                                                  .inventoryItemAmount = amount,
                                                                  .storageItemIndex = storageItemIndex,
                                                                  .inventoryType = GetInventoryType(),
                                                                  .equipSlotIndexOrWeaponSet = EquipSlotIndex()},
                                                                 ClientStorageActions::ResponseMoveItemToStorage);
}

// Shorthand that aims at the bag. The weapon set is the character's current one, or 0 without a
// character.
void UICharacterItem::OnClickMoveFromStorage() {
    const ICharacterData* character = Character();
    OnClickMoveFromStorage(InventoryType::NonEquipItems, character ? character->EquipWeaponSet() : 0, -1);
}

void UICharacterItem::OnClickMoveFromStorage(InventoryType inventoryType, uint8_t equipSlotIndex,
                                             int inventoryItemIndex) {
    if (!IsOwnedIn(InventoryType::StorageItems))
        return;
    // The three targets are copied because they have to outlive this call. The this is written
    // beside the = because C++20 deprecates capturing it implicitly.
    AskForAmount(UITextKeys::UI_MOVE_ITEM_FROM_STORAGE, UITextKeys::UI_MOVE_ITEM_FROM_STORAGE_DESCRIPTION,
                 [=, this](int32_t amount) {
                     OnClickMoveFromStorageConfirmed(inventoryType, equipSlotIndex, inventoryItemIndex, amount);
                 });
}

// Mirror of the move to storage: IndexOfData is now the index in the storage, and the inventory
// fields say where the item goes.
void UICharacterItem::OnClickMoveFromStorageConfirmed(InventoryType inventoryType, uint8_t equipSlotIndex,
                                                      int inventoryItemIndex, int32_t amount) {
    DeselectInManager();
    if (!GameSession::ClientStorageHandlers)
        return;
    GameSession::ClientStorageHandlers->RequestMoveItemFromStorage({.storageType = GameSession::OpenedStorageType,
                                                                    .storageOwnerId = GameSession::OpenedStorageOwnerId,
                                                                    .storageItemIndex = IndexOfData(),
                                                                    .storageItemAmount = amount,
                                                                    .inventoryItemIndex = inventoryItemIndex,
                                                                    .inventoryType = inventoryType,
                                                                    .equipSlotIndexOrWeaponSet = equipSlotIndex},
                                                                   ClientStorageActions::ResponseMoveItemFromStorage);
}

void UICharacterItem::OnClickPickUpFromContainer() {
    if (IsOwnedIn(InventoryType::ItemsContainer)) {
        AskForAmount(UITextKeys::UI_MOVE_ITEM_FROM_ITEMS_CONTAINER,
                     UITextKeys::UI_MOVE_ITEM_FROM_ITEMS_CONTAINER_DESCRIPTION,
                     [this](int32_t amount) { OnClickPickUpFromContainerConfirmed(amount); });
    }
}

void UICharacterItem::OnClickPickUpFromContainerConfirmed(int32_t amount) {
    // The container is the one that the HUD shows, or else the one of the loot window that lists this entry.
    const IItemsContainerUIVisibilityManager* loot = GameSession::ItemsContainerUIVisibilityManager.Get();
    const ItemsContainerEntity* container = loot ? loot->GetItemsContainerEntity() : nullptr;
    const UIItemsContainer* window = selectionManager ? selectionManager->GetComponent<UIItemsContainer>() : nullptr;
    // The window is asked only when the HUD has no container, so the HUD's wins if both have one.
    // If neither has one, the selection is dropped and nothing is sent.
    if (!container && window)
        container = window->TargetEntity();
    // The container is found before this, so the choice cannot depend on what deselecting does to
    // the window.
    DeselectInManager();
    BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    // An index has a meaning only within one container, so the container's object id goes with it.
    if (entity && container)
        entity->CallServerPickupItemFromContainer(container->ObjectId(), IndexOfData(), amount);
}

// Opens the refine dialog on the item and sends no request. The setting canRefineItemByPlayer is
// not tested here; it limits only the direct request in OnClickRefineItem.
void UICharacterItem::OnClickSetRefineItem() {
    if (!IsReachableBySmith() || !GameSession::ItemUIVisibilityManager)
        return;
    GameSession::ItemUIVisibilityManager->ShowRefineItemDialog(GetInventoryType(), IndexOfData());
    DeselectInManager();
}

// Refines straight from the view, which the game settings have to allow. It asks for no amount and
// keeps the selection, unlike a sale or a drop.
void UICharacterItem::OnClickRefineItem() {
    if (!Settings() || !Settings()->canRefineItemByPlayer || !IsReachableBySmith() ||
        !GameSession::ClientInventoryHandlers)
        return;
    GameSession::ClientInventoryHandlers->RequestRefineItem(
        {.inventoryType = GetInventoryType(), .index = IndexOfData()}, ClientInventoryActions::ResponseRefineItem);
}

// Dismantling takes bag items only, where refining and repairing also reach worn pieces.
void UICharacterItem::OnClickSetDismantleItem() {
    if (!IsOwnedIn(InventoryType::NonEquipItems) || !IsDismantlable() || !GameSession::ItemUIVisibilityManager)
        return;
    GameSession::ItemUIVisibilityManager->ShowDismantleItemDialog(GetInventoryType(), IndexOfData());
    DeselectInManager();
}

void UICharacterItem::OnClickDismantleItem() {
    if (!Settings() || !Settings()->canDismantleItemByPlayer || !IsOwnedIn(InventoryType::NonEquipItems) ||
        !IsDismantlable())
        return;
    // The client handlers are tested in the confirm method, right before use, since a dialog may
    // stand open in between.
    AskForAmount(UITextKeys::UI_DISMANTLE_ITEM, UITextKeys::UI_DISMANTLE_ITEM_DESCRIPTION,
                 [this](int32_t amount) { OnDismantleItemAmountConfirmed(amount); });
}

void UICharacterItem::OnDismantleItemAmountConfirmed(int32_t amount) {
    DeselectInManager();
    if (GameSession::ClientInventoryHandlers) {
        GameSession::ClientInventoryHandlers->RequestDismantleItem({.index = IndexOfData(), .amount = amount},
                                                                   ClientInventoryActions::ResponseDismantleItem);
    }
}

// The same two forms as for refining: this one opens the dialog, OnClickRepairItem sends the
// request, and only that one needs canRepairItemByPlayer.
void UICharacterItem::OnClickSetRepairItem() {
    if (!IsReachableBySmith() || !GameSession::ItemUIVisibilityManager)
        return;
    GameSession::ItemUIVisibilityManager->ShowRepairItemDialog(GetInventoryType(), IndexOfData());
    DeselectInManager();
}

void UICharacterItem::OnClickRepairItem() {
    if (!Settings() || !Settings()->canRepairItemByPlayer || !IsReachableBySmith() ||
        !GameSession::ClientInventoryHandlers)
        return;
    GameSession::ClientInventoryHandlers->RequestRepairItem(
        {.inventoryType = GetInventoryType(), .index = IndexOfData()}, ClientInventoryActions::ResponseRepairItem);
}

// Sockets have only the dialog form among these actions, so no game setting is tested.
void UICharacterItem::OnClickSetEnhanceSocketItem() {
    if (!IsReachableBySmith() || !GameSession::ItemUIVisibilityManager)
        return;
    GameSession::ItemUIVisibilityManager->ShowEnhanceSocketItemDialog(GetInventoryType(), IndexOfData());
    DeselectInManager();
}

} // namespace Orvane
