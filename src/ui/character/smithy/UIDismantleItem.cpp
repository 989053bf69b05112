/*
 * Lets the player choose how much of a bag stack to dismantle, previews the returns and sends the
 * request. The chosen amount is the state that ties this together: UpdateData sets it to the whole
 * stack, the input prompt may lower it, and both the preview and the request read it. The item
 * itself is looked up through the base class each time.
 */
#include "ui/character/smithy/UIDismantleItem.h"

#include "gamedata/GameInstance.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/handlers/IClientInventoryHandlers.h"
#include "ui/character/amounts/AmountTexts.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"
#include "ui/shell/dialogs/UISceneGlobal.h"

namespace Orvane {

void UIDismantleItem::Describe(TypeBuilder<UIDismantleItem>& type) {
    type.Base<UIBaseOwningCharacterItem>();
    DescribeReturns(type);
    type.Field("formatKeyDismantleAmount", &UIDismantleItem::formatKeyDismantleAmount);
    type.Field("uiTextDismantleAmount", &UIDismantleItem::uiTextDismantleAmount);
    type.Operation("OnClickSetDismantleAmount", &UIDismantleItem::OnClickSetDismantleAmount);
    type.Operation("OnClickDismantle", &UIDismantleItem::OnClickDismantle);
}

void UIDismantleItem::SetDismantleAmount(int32_t amount) {
    _dismantleAmount = amount;
    // The text is written here because Refresh leaves it alone, and does nothing at all while the
    // dialog is hidden.
    SetText(uiTextDismantleAmount, formatKeyDismantleAmount.Format(AmountTexts::Whole(amount)));
    // The returns follow the amount chosen, not the whole stack.
    Refresh();
}

void UIDismantleItem::OnClickSetDismantleAmount() {
    const int32_t amount = Amount();
    // With a single piece, or no item, there is nothing to choose: 1 or 0 is set without a prompt.
    if (amount < 2)
        return SetDismantleAmount(amount);
    UISceneGlobal* global = UISceneGlobal::Singleton();
    if (!global)
        return;
    global->ShowInputDialog(LanguageManager::GetText(UITextKeys::UI_DISMANTLE_ITEM),
                            LanguageManager::GetText(UITextKeys::UI_DISMANTLE_ITEM_DESCRIPTION),
                            IntegerPrompt{.onConfirm =
                                              [dialog = Ref(this)](int32_t chosen) {
                                                  // The answer arrives after this method has returned,
                                                  // so the dialog is tested before it is used.
                                                  if (dialog)
                                                      dialog->SetDismantleAmount(chosen);
                                              },
                                          .minAmount = 1,
                                          .maxAmount = amount,
                                          .defaultAmount = amount});
}

void UIDismantleItem::OnClickDismantle() {
    // The request carries an index but no inventory type, so only bag items may pass. This test
    // comes before Activate, so that an item elsewhere is not noted as being worked on.
    if (GetInventoryType() != InventoryType::NonEquipItems || !Activate() || !GameInstance::ClientInventoryHandlers)
        return;
    GameInstance::ClientInventoryHandlers->RequestDismantleItem({.index = IndexOfData(), .amount = _dismantleAmount},
                                                                ClientInventoryActions::ResponseDismantleItem);
}

void UIDismantleItem::UpdateData() {
    UIBaseOwningCharacterItem::UpdateData();
    _dismantleAmount = Amount();
    // Written directly rather than through SetDismantleAmount, which would also refresh the
    // dialog.
    SetText(uiTextDismantleAmount, formatKeyDismantleAmount.Format(AmountTexts::Whole(_dismantleAmount)));
}

void UIDismantleItem::OnUpdateCharacterItems() {
    ShowItem();
    const CharacterItemPtr item = GetCharacterItem();
    // Zero gold with default returns wipes the preview of the former item.
    if (IsEmptySlot(item))
        return ShowReturns(0);
    // At 25 gold apiece, choosing 4 out of a stack of 10 shows 100.
    const int64_t gold = int64_t(item->GetItem()->dismantleReturnGold) * _dismantleAmount;
    ShowReturns(gold, BaseItem::GetDismantleReturnItems(item, _dismantleAmount));
}

} // namespace Orvane
