/*
 * Sells or dismantles a whole selection of bag stacks with one request. The bag's selection
 * manager holds the only record of what is chosen: the base class switches it to multiple
 * selection and reads the stacks back from it. The derived classes add up the expected returns in
 * LateUpdate and, on a click, send just the bag indexes.
 */
#include "ui/character/smithy/UIBulkItems.h"

#include "gamedata/GameInstance.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/handlers/IClientInventoryHandlers.h"
#include "ui/character/amounts/UICurrencyAmounts.h"
#include "ui/character/amounts/UIItemAmounts.h"

namespace Orvane {

void BaseUIBulkItems::Describe(TypeBuilder<BaseUIBulkItems>& type) {
    type.Base<UIBase>();
    DescribeReturns(type);
    type.Field("uiNonEquipItems", &BaseUIBulkItems::uiNonEquipItems);
}

// A view set beforehand is kept; the scene is searched only when there is none. If the search
// finds nothing, the selection counts as empty.
void BaseUIBulkItems::OnEnable() {
    UIBase::OnEnable();
    if (!uiNonEquipItems)
        uiNonEquipItems = World::Find<UINonEquipItems>();
}

// Called at each Update while the dialog is open, so a mode set elsewhere lasts only until the
// next one. OnDisable puts single selection back.
void BaseUIBulkItems::SetSelectionMode(UISelectionMode mode) const {
    if (uiNonEquipItems)
        uiNonEquipItems->CacheSelectionManager().selectionMode = mode;
}

// Returns the entries themselves, read anew on each call, so callers use them at once and do not
// store them. Empty slots and entries from outside the bag are dropped, which lets callers
// dereference the item and treat each index as a bag index.
std::vector<UICharacterItem*> BaseUIBulkItems::SelectedStacks() const {
    std::vector<UICharacterItem*> stacks;
    if (!uiNonEquipItems)
        return stacks;
    for (UICharacterItem* ui : uiNonEquipItems->CacheSelectionManager().GetSelectedUIs()) {
        if (NotEmptySlot(ui->Data().characterItem) && ui->Data().inventoryType == InventoryType::NonEquipItems)
            stacks.push_back(ui);
    }
    return stacks;
}

std::vector<int32_t> BaseUIBulkItems::SelectedIndexes() const {
    std::vector<int32_t> indexes;
    for (const UICharacterItem* ui : SelectedStacks())
        indexes.push_back(ui->IndexOfData());
    return indexes;
}

void UIBulkSellItems::Describe(TypeBuilder<UIBulkSellItems>& type) {
    type.Base<BaseUIBulkItems>();
    type.Operation("OnClickSellItems", &UIBulkSellItems::OnClickSellItems);
}

// The indexes are gathered at the moment of the click, not taken from the last total shown.
void UIBulkSellItems::OnClickSellItems() {
    if (GameInstance::ClientInventoryHandlers)
        GameInstance::ClientInventoryHandlers->RequestSellItems({.selectedIndexes = SelectedIndexes()},
                                                                ClientInventoryActions::ResponseSellItems);
}

void UIBulkSellItems::LateUpdate() {
    int64_t gold = 0;
    for (const UICharacterItem* ui : SelectedStacks()) {
        const CharacterItemPtr& item = ui->Data().characterItem;
        // Widening before the multiplication keeps large stacks exact: a price of 2,000,000 times
        // 2,000 pieces is 4,000,000,000, more than 32 bits can hold with a sign.
        gold += int64_t(item->GetItem()->sellPrice) * item->amount;
    }
    // With nothing selected this shows 0 gold, and the default returns empty the item and currency
    // views.
    ShowReturns(gold);
}

void UIBulkDismantleItems::Describe(TypeBuilder<UIBulkDismantleItems>& type) {
    type.Base<BaseUIBulkItems>();
    type.Operation("OnClickDismantleItems", &UIBulkDismantleItems::OnClickDismantleItems);
}

void UIBulkDismantleItems::OnClickDismantleItems() {
    if (GameInstance::ClientInventoryHandlers)
        GameInstance::ClientInventoryHandlers->RequestDismantleItems({.selectedIndexes = SelectedIndexes()},
                                                                     ClientInventoryActions::ResponseDismantleItems);
}

void UIBulkDismantleItems::LateUpdate() {
    int64_t gold = 0;
    DismantleReturns returns;
    for (const UICharacterItem* ui : SelectedStacks()) {
        const CharacterItemPtr& item = ui->Data().characterItem;
        const DismantleReturns stack = BaseItem::GetDismantleReturnItems(item, item->amount);
        // The lists are simply joined, so two stacks that yield the same material leave two
        // entries; ShowReturns combines them.
        returns.items.insert(returns.items.end(), stack.items.begin(), stack.items.end());
        returns.currencies.insert(returns.currencies.end(), stack.currencies.begin(), stack.currencies.end());
        gold += int64_t(item->GetItem()->dismantleReturnGold) * item->amount;
    }
    ShowReturns(gold, returns);
}

} // namespace Orvane
