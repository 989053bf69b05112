/*
 * Consumes one item and then respawns the player who used it, through the server's character
 * handlers. Unlike WarpToMapItem it holds no destination of its own.
 */
#include "gamedata/items/WarpToRespawnPointItem.h"

#include "core/localization/LanguageManager.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/items/ItemUse.h"
#include "network/handlers/IServerCharacterHandlers.h"

namespace Orvane {

std::string WarpToRespawnPointItem::TypeTitle() const {
    return LanguageManager::GetText(UIItemTypeKeys::UI_ITEM_TYPE_CONSUMABLE);
}

void WarpToRespawnPointItem::UseItem(BaseCharacterEntity& character, int itemIndex,
                                     const CharacterItemPtr& characterItem) {
    auto* player = Cast<BasePlayerCharacterEntity>(&character);
    // The order is the rule here: a non-player consumes nothing, and a failed Consume leads to no
    // respawn.
    if (player && ItemUse::Consume(character, itemIndex, *characterItem))
        GameInstance::ServerCharacterHandlers->Respawn(0, *player);
}

} // namespace Orvane
