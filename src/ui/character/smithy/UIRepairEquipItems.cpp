/*
 * Adds up what it costs to repair both hands and all the equipped items, and requests that repair
 * on a click. The total is rebuilt from the playing character in each LateUpdate, so nothing is
 * kept between calls and no event has to announce a change in durability.
 */
#include "ui/character/smithy/UIRepairEquipItems.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/upgrades/ItemRefine.h"
#include "network/actions/ClientInventoryActions.h"
#include "network/handlers/IClientInventoryHandlers.h"
#include "records/entries/EquipWeapons.h"

namespace Orvane {

void UIRepairEquipItems::Describe(TypeBuilder<UIRepairEquipItems>& type) {
    type.Base<UIBase>();
    DescribePrice(type);
    type.Operation("OnClickRepairEquipItems", &UIRepairEquipItems::OnClickRepairEquipItems);
}

void UIRepairEquipItems::OnClickRepairEquipItems() {
    if (GameInstance::ClientInventoryHandlers)
        GameInstance::ClientInventoryHandlers->RequestRepairEquipItems(
            ClientInventoryActions::ResponseRepairEquipItems);
}

void UIRepairEquipItems::LateUpdate() {
    Price total;
    int64_t gold = 0;
    // Adds one item's price to the totals and skips empty slots and items without a definition.
    // Materials are appended without merging: two items that each need 2 of the same material
    // leave two entries of 2.
    const auto add = [&](const CharacterItemPtr& item) {
        const BaseItem* definition = NotEmptySlot(item) ? item->GetItem() : nullptr;
        if (!definition)
            return;
        const ItemRepairPrice& price = definition->GetRepairPrice(item->durability);
        gold += price.requireGold;
        total.requireItems.insert(total.requireItems.end(), price.requireItems.begin(), price.requireItems.end());
        total.requireCurrencies.insert(total.requireCurrencies.end(), price.requireCurrencies.begin(),
                                       price.requireCurrencies.end());
    };
    const BasePlayerCharacterEntity* entity = GameSession::PlayingCharacterEntity();
    // Without a character the totals stay empty and are still shown, which replaces the old price
    // with zero gold.
    if (entity) {
        const EquipWeaponsPtr weapons = entity->GetEquipWeapons();
        if (weapons && !IsEmptyRightHandSlot(weapons))
            add(weapons->rightHand);
        if (weapons && !IsEmptyLeftHandSlot(weapons))
            add(weapons->leftHand);
        for (const CharacterItemPtr& item : entity->EquipItems())
            add(item);
    }
    ShowMaterials(total);
    ShowGold(entity ? entity->Gold() : 0, gold, gold);
}

} // namespace Orvane
