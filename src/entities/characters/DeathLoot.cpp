/*
 * Leaves a dead character's items in one corpse container or as separate ground drops, with the
 * same reward type and looters passed on either way.
 */
#include "entities/characters/DeathLoot.h"

#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "world/loot/ItemDropEntity.h"
#include "world/loot/ItemsContainerEntity.h"

namespace Orvane {

void DeathLoot::Drop(BaseCharacterEntity& dead, DeadDropItemMode mode, ItemsContainerEntity* corpsePrefab,
                     float corpseAppearDuration) const {
    // Corpse looting without a prefab falls through to the ground drops, so the items still
    // appear. An empty list creates nothing.
    if (mode == DeadDropItemMode::CorpseLooting && corpsePrefab && !items.empty()) {
        ItemsContainerEntity::DropItems(corpsePrefab, dead, givenType, items, looters, corpseAppearDuration);
        return;
    }
    for (const CharacterItemPtr& item : items)
        ItemDropEntity::DropItem(dead, givenType, item, looters);
}

} // namespace Orvane
