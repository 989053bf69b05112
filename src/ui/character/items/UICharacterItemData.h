#pragma once

#include "gamedata/InventoryType.h"
#include "records/entries/CharacterItem.h"

namespace Orvane {

/// An item as a view shows it.
struct UICharacterItemData {
    /// It may be an empty slot, or null.
    CharacterItemPtr characterItem;
    /// For equipment, the refine level plus one.
    int32_t targetLevel = 0;
    InventoryType inventoryType = InventoryType::NonEquipItems;

    UICharacterItemData() = default;
    UICharacterItemData(CharacterItemPtr item, int32_t level, InventoryType type)
        : characterItem(std::move(item)), targetLevel(level), inventoryType(type) {}
    /// At the record's own level.
    UICharacterItemData(const CharacterItemPtr& item, InventoryType type)
        : UICharacterItemData(item, item ? item->level : 0, type) {}
    /// One unit, made only to be shown.
    UICharacterItemData(const BaseItem* item, int32_t level, InventoryType type);
};

/// A record that is made only to be shown, and so leaves the simulation's random source alone.
CharacterItemPtr CreatePreviewItem(int32_t dataId, int32_t level = 1, int32_t amount = 1, int32_t randomSeed = 0);

} // namespace Orvane
