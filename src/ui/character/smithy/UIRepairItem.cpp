/*
 * Shows the durability and repair price of the chosen item and requests its repair.
 * OnUpdateCharacterItems works out the price, the maximum durability and the answer of CanRepair
 * together, then draws them; OnClickRepair sends only the item's inventory type and index.
 */
#include "ui/character/smithy/UIRepairItem.h"

#include "gamedata/GameInstance.h"
#include "gamedata/equipment/IEquipmentItem.h"
#include "gamedata/upgrades/ItemRefine.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/handlers/IClientInventoryHandlers.h"
#include "ui/character/amounts/AmountTexts.h"

namespace Orvane {

void UIRepairItem::Describe(TypeBuilder<UIRepairItem>& type) {
    type.Base<UIBaseOwningCharacterItem>();
    DescribePrice(type);
    type.Field("formatKeyDurability", &UIRepairItem::formatKeyDurability);
    type.Field("uiTextDurability", &UIRepairItem::uiTextDurability);
    type.Operation("OnClickRepair", &UIRepairItem::OnClickRepair);
}

void UIRepairItem::OnClickRepair() {
    if (!Activate() || !GameInstance::ClientInventoryHandlers)
        return;
    GameInstance::ClientInventoryHandlers->RequestRepairItem(
        {.inventoryType = GetInventoryType(), .index = IndexOfData()}, ClientInventoryActions::ResponseRepairItem);
}

void UIRepairItem::OnUpdateCharacterItems() {
    _canRepair = false;
    const CharacterItemPtr item = GetCharacterItem();
    IPlayerCharacterData* character = GameSession::PlayingCharacter();
    const BaseItem* definition = NotEmptySlot(item) ? item->GetItem() : nullptr;
    const IEquipmentItem* equipment = EquipmentItem();
    float maxDurability = 0;
    const Price* price = nullptr;
    if (definition && equipment) {
        // An item without refine data counts as having no durability, which sends it down the
        // branch of zeros below, even if the equipment states a maximum.
        maxDurability = definition->GetItemRefine() ? equipment->MaxDurability() : 0;
        price = &definition->GetRepairPrice(item->durability);
        UITextKeys message = UITextKeys::NONE;
        _canRepair = character && definition->CanRepair(*character, item->durability, message);
    }
    ShowItem();
    if (maxDurability <= 0) {
        // The price is null for an empty slot or an item that is not equipment; the empty price
        // then takes its place. The gold and durability texts are set to zero by hand.
        ShowMaterials(price ? *price : ItemRepairPrice::Empty);
        SetText(uiTextRequireGold, formatKeyRequireGold.Format("0", "0"));
        SetText(uiTextSimpleRequireGold, formatKeySimpleRequireGold.Format("0"));
        SetText(uiTextDurability, formatKeyDurability.Format("0", "0"));
        return;
    }
    // A maximum above zero is only set when the item and its definition exist, so `price` and
    // `item` are not null from here on.
    ShowPrice(price);
    SetText(uiTextDurability,
            formatKeyDurability.Format(AmountTexts::Whole(item->durability), AmountTexts::Whole(maxDurability)));
}

} // namespace Orvane
