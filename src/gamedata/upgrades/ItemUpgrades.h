#pragma once

#include <functional>
#include <span>

#include "gamedata/Forward.h"
#include "gamedata/InventoryType.h"

namespace Orvane {

namespace Engine {
template <class T>
class ObservableList;
}
using ItemList = Engine::ObservableList<CharacterItemPtr>;

/// Names an entry of a character: a hand of the current weapon set, or an index among its worn or carried items.
struct ItemPlace {
    InventoryType inventoryType = InventoryType::NonEquipItems;
    /// Not used for a hand.
    int index = 0;
};

/// Stores a changed entry where it came from.
using OnItemChanged = std::function<void(CharacterItemPtr changedItem)>;
/// Takes a destroyed entry away from where it was.
using OnItemDestroyed = std::function<void()>;

/// The rules that change one piece of equipment for a price. A refusal returns false with its reason, and changes
/// nothing; a place that does not exist is refused with UI_ERROR_INVALID_ITEM_INDEX.
///
/// Each rule comes in a form for every place that an item can be in: a hand of the weapon set in use, an index of the
/// worn or of the carried items, any list by index, and any entry with the callbacks that store it back. The last
/// calls them before it takes or returns any item, while the entry is still where it was found.
namespace ItemUpgrades {

/// True also when the roll fails: the code is then UI_REFINE_FAIL, and the price has been paid all the same.
bool RefineItem(IPlayerCharacterData& character, const CharacterItemPtr& refiningItem,
                std::span<const int32_t> enhancerDataIds, const OnItemChanged& onRefine,
                const OnItemDestroyed& onDestroy, UITextKeys& gameMessage);
bool RefineItemByList(IPlayerCharacterData& character, ItemList& list, int index,
                      std::span<const int32_t> enhancerDataIds, UITextKeys& gameMessage);
bool RefineRightHandItem(IPlayerCharacterData& character, std::span<const int32_t> enhancerDataIds,
                         UITextKeys& gameMessage);
bool RefineLeftHandItem(IPlayerCharacterData& character, std::span<const int32_t> enhancerDataIds,
                        UITextKeys& gameMessage);
bool RefineEquipItem(IPlayerCharacterData& character, int index, std::span<const int32_t> enhancerDataIds,
                     UITextKeys& gameMessage);
bool RefineNonEquipItem(IPlayerCharacterData& character, int index, std::span<const int32_t> enhancerDataIds,
                        UITextKeys& gameMessage);
bool RefineItem(IPlayerCharacterData& character, ItemPlace place, std::span<const int32_t> enhancerDataIds,
                UITextKeys& gameMessage);

bool RepairItem(IPlayerCharacterData& character, const CharacterItemPtr& repairingItem, const OnItemChanged& onRepaired,
                UITextKeys& gameMessage);
bool RepairItemByList(IPlayerCharacterData& character, ItemList& list, int index, UITextKeys& gameMessage);
bool RepairRightHandItem(IPlayerCharacterData& character, UITextKeys& gameMessage);
bool RepairLeftHandItem(IPlayerCharacterData& character, UITextKeys& gameMessage);
bool RepairEquipItem(IPlayerCharacterData& character, int index, UITextKeys& gameMessage);
bool RepairNonEquipItem(IPlayerCharacterData& character, int index, UITextKeys& gameMessage);
bool RepairItem(IPlayerCharacterData& character, ItemPlace place, UITextKeys& gameMessage);

// A negative `socketIndex` asks for the first empty socket.
bool EnhanceSocketItem(IPlayerCharacterData& character, const CharacterItemPtr& enhancingItem, int32_t enhancerId,
                       int socketIndex, const OnItemChanged& onEnhanceSocket, UITextKeys& gameMessage);
bool EnhanceSocketItemByList(IPlayerCharacterData& character, ItemList& list, int index, int32_t enhancerId,
                             int socketIndex, UITextKeys& gameMessage);
bool EnhanceSocketRightHandItem(IPlayerCharacterData& character, int32_t enhancerId, int socketIndex,
                                UITextKeys& gameMessage);
bool EnhanceSocketLeftHandItem(IPlayerCharacterData& character, int32_t enhancerId, int socketIndex,
                               UITextKeys& gameMessage);
bool EnhanceSocketEquipItem(IPlayerCharacterData& character, int index, int32_t enhancerId, int socketIndex,
                            UITextKeys& gameMessage);
bool EnhanceSocketNonEquipItem(IPlayerCharacterData& character, int index, int32_t enhancerId, int socketIndex,
                               UITextKeys& gameMessage);
bool EnhanceSocketItem(IPlayerCharacterData& character, ItemPlace place, int32_t enhancerId, int socketIndex,
                       UITextKeys& gameMessage);

// These take the money of the game's `enhancerRemoval`. Checking that price and taking its materials is the caller's
// part.
bool RemoveEnhancerFromItem(IPlayerCharacterData& character, const CharacterItemPtr& enhancedItem, int socketIndex,
                            bool returnEnhancer, const OnItemChanged& onRemoveEnhancer, UITextKeys& gameMessage);
bool RemoveEnhancerFromItemByList(IPlayerCharacterData& character, ItemList& list, int index, int socketIndex,
                                  bool returnEnhancer, UITextKeys& gameMessage);
bool RemoveEnhancerFromRightHandItem(IPlayerCharacterData& character, int socketIndex, bool returnEnhancer,
                                     UITextKeys& gameMessage);
bool RemoveEnhancerFromLeftHandItem(IPlayerCharacterData& character, int socketIndex, bool returnEnhancer,
                                    UITextKeys& gameMessage);
bool RemoveEnhancerFromEquipItem(IPlayerCharacterData& character, int index, int socketIndex, bool returnEnhancer,
                                 UITextKeys& gameMessage);
bool RemoveEnhancerFromNonEquipItem(IPlayerCharacterData& character, int index, int socketIndex, bool returnEnhancer,
                                    UITextKeys& gameMessage);
bool RemoveEnhancerFromItem(IPlayerCharacterData& character, ItemPlace place, int socketIndex, bool returnEnhancer,
                            UITextKeys& gameMessage);

} // namespace ItemUpgrades

} // namespace Orvane
