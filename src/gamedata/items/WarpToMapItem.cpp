/*
 * Spends a consumable to send a player to a configured map and position. The server manager is
 * first asked whether the trip is refused, then the item is consumed as a Payment, and that
 * payment travels with the warp. This order matters: a refusal after consuming would already have
 * cost the player the item.
 */
#include "gamedata/items/WarpToMapItem.h"

#include "core/localization/LanguageManager.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/items/ItemUse.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

void WarpToMapItem::Describe(TypeBuilder<WarpToMapItem>& type) {
    type.Base<BaseUsableItem>();
    type.Field("warpPortalType", &WarpToMapItem::warpPortalType);
    type.Field("warpToMapInfo", &WarpToMapItem::warpToMapInfo);
    type.Field("warpToPosition", &WarpToMapItem::warpToPosition);
    type.Field("warpOverrideRotation", &WarpToMapItem::warpOverrideRotation);
    type.Field("warpToRotation", &WarpToMapItem::warpToRotation);
}

std::string WarpToMapItem::TypeTitle() const {
    return LanguageManager::GetText(UIItemTypeKeys::UI_ITEM_TYPE_CONSUMABLE);
}

void WarpToMapItem::UseItem(BaseCharacterEntity& character, int itemIndex, const CharacterItemPtr& characterItem) {
    auto* player = Cast<BasePlayerCharacterEntity>(&character);
    // Tested before anything is consumed, so a character that is no player keeps the item.
    if (!player)
        return;
    const std::string mapName = warpToMapInfo ? warpToMapInfo->Id() : "";
    BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    // A trip that cannot be made keeps the scroll, and one that fails on its way gives it back.
    if (const UITextKeys refusal = manager->WarpRefusal(*player, mapName, warpPortalType); refusal != UITextKeys::NONE)
        return player->SendGameMessage(refusal);
    std::optional<Payment> scroll =
        Payment::Take(*player, [&] { return ItemUse::Consume(character, itemIndex, *characterItem); });
    // Empty when Consume fails, so nobody warps without paying.
    if (!scroll)
        return;
    // The payment is moved into the call, so this method must not use it afterwards.
    manager->WarpPaidCharacter(warpPortalType, player, mapName, warpToPosition, warpOverrideRotation, warpToRotation,
                               std::move(*scroll));
}

} // namespace Orvane
