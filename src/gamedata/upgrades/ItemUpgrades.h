#pragma once

#include <span>

#include "gamedata/Forward.h"
#include "gamedata/InventoryType.h"

namespace Orvane {

/// Names an entry of a character: a hand of the current weapon set, or an index among its worn or carried items.
struct ItemPlace {
    InventoryType inventoryType = InventoryType::NonEquipItems;
    /// Not used for a hand.
    int index = 0;
};

/// The rules that change one piece of equipment for a price. A refusal returns false with its reason, and changes
/// nothing; a place that does not exist is refused with UI_ERROR_INVALID_ITEM_INDEX.
namespace ItemUpgrades {

/// True also when the roll fails: the code is then UI_REFINE_FAIL, and the price has been paid all the same.
bool RefineItem(IPlayerCharacterData& character, ItemPlace place, std::span<const int32_t> enhancerDataIds,
                UITextKeys& gameMessage);
bool RepairItem(IPlayerCharacterData& character, ItemPlace place, UITextKeys& gameMessage);
/// A negative `socketIndex` asks for the first empty socket.
bool EnhanceSocketItem(IPlayerCharacterData& character, ItemPlace place, int32_t enhancerId, int socketIndex,
                       UITextKeys& gameMessage);
/// Takes the money of the game's `enhancerRemoval`. Checking that price and taking its materials is the caller's part.
bool RemoveEnhancerFromItem(IPlayerCharacterData& character, ItemPlace place, int socketIndex, bool returnEnhancer,
                            UITextKeys& gameMessage);

} // namespace ItemUpgrades

} // namespace Orvane
