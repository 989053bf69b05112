/*
 * Carries out four upgrades of a character's item: refining, repairing, filling a socket and
 * emptying one. Each has a core rule that works on an entry and stores it through callbacks.
 * Wrappers find the entry by list index or by hand, and a form with an ItemPlace picks the wrapper
 * through AtPlace. The core rules make all their checks first and return false with a reason in
 * gameMessage; only then do they change the entry, store it, and settle the items and money
 * involved.
 */
#include "gamedata/upgrades/ItemUpgrades.h"

#include "combat/rules/BaseGameplayRule.h"
#include "gamedata/GameInstance.h"
#include "gamedata/Refusal.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/upgrades/ItemRefine.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/ItemStacks.h"

// Each rule stores the changed entry before it takes or returns any item, because that may move the entries of the bag.
namespace Orvane::ItemUpgrades {
namespace {

using enum UITextKeys;

BaseGameplayRule& Rule() {
    return *GameInstance::Singleton()->gameplayRule;
}

// Also clears an older message: when the entry exists, gameMessage becomes NONE, and the socket
// rules leave it so on success.
bool Found(const CharacterItemPtr& entry, UITextKeys& gameMessage) {
    gameMessage = IsEmptySlot(entry) ? UI_ERROR_ITEM_NOT_FOUND : NONE;
    return gameMessage == NONE;
}

bool IsInBag(const IPlayerCharacterData& character, const CharacterItemPtr& entry) {
    return std::ranges::find(character.NonEquipItems(), entry) != character.NonEquipItems().end();
}

/// A piece in the bag cannot be a material for its own upgrade.
bool HasMaterialsBesides(IPlayerCharacterData& character, std::vector<ItemAmount> materials,
                         const CharacterItemPtr& entry) {
    // Asks for the piece on top of the materials, which relies on HasMaterials adding up entries
    // of the same item. If 2 units are needed and the piece is 1 unit of that item, the bag must
    // hold 3. The bag is searched by pointer, so a worn piece adds nothing.
    if (IsInBag(character, entry))
        materials.push_back({entry->GetItem(), entry->amount});
    return HasMaterials(character, materials);
}

/// Whether a chance in 0..1 comes true. The draw includes both its ends, so 0 is ruled out by hand.
bool Happens(float chance) {
    // A sum of 1 or more comes true at each draw, such as a rate of 0.7 raised by 0.4.
    return chance > 0 && Random::Value() <= chance;
}

// Rolls for success and, on a failure, once more for the protection that fits the level: against
// destruction or against losing levels, not both. A piece that escapes its penalty stays as it
// was, with no callback, yet the result is still UI_REFINE_FAIL.
UITextKeys RollRefine(const CharacterItemPtr& entry, const ItemRefineLevel& refineLevel,
                      const ItemRefineEnhancer& enhancement, const OnItemChanged& onRefine,
                      const OnItemDestroyed& onDestroy) {
    if (Happens(refineLevel.successRate + enhancement.increaseSuccessRate)) {
        ++entry->level;
        onRefine(entry);
        return UI_REFINE_SUCCESS;
    }
    if (refineLevel.refineFailDestroyItem) {
        if (!Happens(enhancement.chanceToNotDestroyItem))
            onDestroy();
    } else if (!Happens(enhancement.chanceToNotDecreaseLevels)) {
        // The level does not fall below 1: from 3 with a loss of 5, max(1, -2) gives 1.
        entry->level = std::max(1, entry->level - refineLevel.refineFailDecreaseLevels);
        onRefine(entry);
    }
    return UI_REFINE_FAIL;
}

/// The entry at an index of a list, and how to store it back there.
struct ListPlace {
    // The callbacks below capture `this`, so the place must outlive them. The callers keep it in a
    // local until the rule returns.
    IPlayerCharacterData& character;
    ItemList& list;
    int index;

    CharacterItemPtr Entry(UITextKeys& gameMessage) const {
        // An index outside the list gives null and the reason, and the callers then stop before
        // the rule, whose Found would replace that message.
        if (list.HasIndex(index))
            return list[index];
        gameMessage = UI_ERROR_INVALID_ITEM_INDEX;
        return nullptr;
    }
    OnItemChanged Store() const {
        return [this](CharacterItemPtr changed) { list.Set(index, std::move(changed)); };
    }
    OnItemDestroyed Destroy() const {
        // Only the bag keeps its slots where they are; the worn pieces close up.
        return [this] {
            // The bag is known by its address, so `list` must be the character's own and not a
            // copy. Without a slot limit the bag closes up too, and each later entry moves down by
            // one.
            if (&list == &character.NonEquipItems() && GameInstance::Singleton()->IsLimitInventorySlot())
                list.Set(index, CharacterItem::Empty());
            else
                list.RemoveAt(index);
        };
    }
};

/// A hand of the weapon set in use, and how to store its entry back there.
struct HandPlace {
    // As with ListPlace, the callbacks capture `this`. There is no index to check: an empty hand
    // is left for Found to refuse.
    IPlayerCharacterData& character;
    bool isLeftHand;

    CharacterItemPtr Entry() const { return character.GetEquipWeapons()->Hand(isLeftHand); }
    OnItemChanged Store() const {
        return [this](CharacterItemPtr changed) {
            const EquipWeaponsPtr weapons = character.GetEquipWeapons();
            weapons->Hand(isLeftHand) = std::move(changed);
            character.SetEquipWeapons(weapons);
        };
    }
    OnItemDestroyed Destroy() const {
        return [this] { Store()(CharacterItem::Empty()); };
    }
};

/// Calls the form of a rule for the place: `hand(isLeftHand)`, or `list(list, index)`.
bool AtPlace(IPlayerCharacterData& character, ItemPlace place, UITextKeys& gameMessage, const auto& hand,
             const auto& list) {
    // The index counts only for the two lists and is ignored for a hand. Another inventory type is
    // refused with the same message as a bad index.
    switch (place.inventoryType) {
    case InventoryType::EquipWeaponRight:
        return hand(false);
    case InventoryType::EquipWeaponLeft:
        return hand(true);
    case InventoryType::EquipItems:
        return list(character.EquipItems(), place.index);
    case InventoryType::NonEquipItems:
        return list(character.NonEquipItems(), place.index);
    default:
        return Refuse(gameMessage, UI_ERROR_INVALID_ITEM_INDEX);
    }
}

} // namespace

// The core of refining, used by the forms below. Returns true once the attempt has been made, even
// if the roll fails; gameMessage then tells success from failure, and the price is paid in both
// cases.
bool RefineItem(IPlayerCharacterData& character, const CharacterItemPtr& refiningItem,
                std::span<const int32_t> enhancerDataIds, const OnItemChanged& onRefine,
                const OnItemDestroyed& onDestroy, UITextKeys& gameMessage) {
    if (!Found(refiningItem, gameMessage) ||
        !refiningItem->GetItem()->CanRefine(character, refiningItem->level, enhancerDataIds, gameMessage))
        return false;
    // Taken before the roll changes the level, so the price stays that of the starting level: a
    // step from 4 to 5 pays for level 4. The dereference relies on CanRefine having accepted this
    // level.
    const ItemRefineLevel& refineLevel = *refiningItem->GetItem()->TryGetItemRefineLevel(refiningItem->level);
    auto [enhancement, materials] = refineLevel.GetEnhancement(character, enhancerDataIds);
    materials.insert(materials.end(), refineLevel.requireItems.begin(), refineLevel.requireItems.end());
    // CanRefine is not told which entry is refined, so it may have counted the piece itself as a
    // material. This check leaves it out.
    if (!HasMaterialsBesides(character, materials, refiningItem))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_ITEMS);

    gameMessage = RollRefine(refiningItem, refineLevel, enhancement, onRefine, onDestroy);
    // The piece may still lie in the bag among units of its own item, so it is passed along to be
    // spared.
    TakeMaterials(character, materials, refiningItem.get());
    Rule().DecreaseCurrenciesWhenRefineItem(character, refineLevel, enhancement.decreaseRequireGoldRate);
    return true;
}

bool RefineItemByList(IPlayerCharacterData& character, ItemList& list, int index,
                      std::span<const int32_t> enhancerDataIds, UITextKeys& gameMessage) {
    const ListPlace place{character, list, index};
    // Keeps the entry alive while the callbacks replace it or remove it from the list; RefineItem
    // still uses its pointer when it takes the materials.
    const CharacterItemPtr entry = place.Entry(gameMessage);
    return entry && RefineItem(character, entry, enhancerDataIds, place.Store(), place.Destroy(), gameMessage);
}

bool RefineRightHandItem(IPlayerCharacterData& character, std::span<const int32_t> enhancerDataIds,
                         UITextKeys& gameMessage) {
    const HandPlace hand{character, false};
    return RefineItem(character, hand.Entry(), enhancerDataIds, hand.Store(), hand.Destroy(), gameMessage);
}

bool RefineLeftHandItem(IPlayerCharacterData& character, std::span<const int32_t> enhancerDataIds,
                        UITextKeys& gameMessage) {
    const HandPlace hand{character, true};
    return RefineItem(character, hand.Entry(), enhancerDataIds, hand.Store(), hand.Destroy(), gameMessage);
}

// If the refine destroys the piece, the later worn pieces move down, so an index kept by the
// caller may then mean another piece.
bool RefineEquipItem(IPlayerCharacterData& character, int index, std::span<const int32_t> enhancerDataIds,
                     UITextKeys& gameMessage) {
    return RefineItemByList(character, character.EquipItems(), index, enhancerDataIds, gameMessage);
}

bool RefineNonEquipItem(IPlayerCharacterData& character, int index, std::span<const int32_t> enhancerDataIds,
                        UITextKeys& gameMessage) {
    return RefineItemByList(character, character.NonEquipItems(), index, enhancerDataIds, gameMessage);
}

bool RefineItem(IPlayerCharacterData& character, ItemPlace place, std::span<const int32_t> enhancerDataIds,
                UITextKeys& gameMessage) {
    return AtPlace(
        character, place, gameMessage,
        [&](bool isLeftHand) {
            return isLeftHand ? RefineLeftHandItem(character, enhancerDataIds, gameMessage)
                              : RefineRightHandItem(character, enhancerDataIds, gameMessage);
        },
        [&](ItemList& list, int index) {
            return RefineItemByList(character, list, index, enhancerDataIds, gameMessage);
        });
}

// Runs the same course as RefineItem without a roll, so true means that the piece is repaired and
// paid for.
bool RepairItem(IPlayerCharacterData& character, const CharacterItemPtr& repairingItem, const OnItemChanged& onRepaired,
                UITextKeys& gameMessage) {
    if (!Found(repairingItem, gameMessage) ||
        !repairingItem->GetItem()->CanRepair(character, repairingItem->durability, gameMessage))
        return false;
    // Chosen by the durability before the repair, so it has to be looked up before the entry is
    // set to its maximum.
    const ItemRepairPrice& price = repairingItem->GetItem()->GetRepairPrice(repairingItem->durability);
    if (!HasMaterialsBesides(character, price.requireItems, repairingItem))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_ITEMS);

    repairingItem->durability = repairingItem->GetMaxDurability();
    onRepaired(repairingItem);
    TakeMaterials(character, price.requireItems, repairingItem.get());
    Rule().DecreaseCurrenciesWhenRepairItem(character, price);
    gameMessage = UI_REPAIR_SUCCESS;
    return true;
}

// Needs no Destroy(), because a repair cannot lose the piece.
bool RepairItemByList(IPlayerCharacterData& character, ItemList& list, int index, UITextKeys& gameMessage) {
    const ListPlace place{character, list, index};
    const CharacterItemPtr entry = place.Entry(gameMessage);
    return entry && RepairItem(character, entry, place.Store(), gameMessage);
}

bool RepairRightHandItem(IPlayerCharacterData& character, UITextKeys& gameMessage) {
    const HandPlace hand{character, false};
    return RepairItem(character, hand.Entry(), hand.Store(), gameMessage);
}

bool RepairLeftHandItem(IPlayerCharacterData& character, UITextKeys& gameMessage) {
    const HandPlace hand{character, true};
    return RepairItem(character, hand.Entry(), hand.Store(), gameMessage);
}

bool RepairEquipItem(IPlayerCharacterData& character, int index, UITextKeys& gameMessage) {
    return RepairItemByList(character, character.EquipItems(), index, gameMessage);
}

bool RepairNonEquipItem(IPlayerCharacterData& character, int index, UITextKeys& gameMessage) {
    return RepairItemByList(character, character.NonEquipItems(), index, gameMessage);
}

bool RepairItem(IPlayerCharacterData& character, ItemPlace place, UITextKeys& gameMessage) {
    return AtPlace(
        character, place, gameMessage,
        [&](bool isLeftHand) {
            return isLeftHand ? RepairLeftHandItem(character, gameMessage)
                              : RepairRightHandItem(character, gameMessage);
        },
        [&](ItemList& list, int index) { return RepairItemByList(character, list, index, gameMessage); });
}

// Moves one enhancer from the bag into an empty socket, which is marked by 0. A negative
// socketIndex asks for the first empty one. No money is taken here.
bool EnhanceSocketItem(IPlayerCharacterData& character, const CharacterItemPtr& enhancingItem, int32_t enhancerId,
                       int socketIndex, const OnItemChanged& onEnhanceSocket, UITextKeys& gameMessage) {
    if (!Found(enhancingItem, gameMessage))
        return false;
    if (!IsEquipment(enhancingItem->GetItem()))
        return Refuse(gameMessage, UI_ERROR_ITEM_NOT_EQUIPMENT);
    const size_t socketCount = Rule().GetItemMaxSocket(character, *enhancingItem);
    if (socketCount == 0)
        return Refuse(gameMessage, UI_ERROR_NO_EMPTY_SOCKET);

    // Works on a copy, so a refusal below leaves the entry unchanged. The copy grows with zeros
    // and never shrinks: {7} with a count of 3 becomes {7, 0, 0}, while 3 stored sockets with a
    // count of 2 stay 3, so no enhancer is dropped.
    std::vector<int32_t> sockets = enhancingItem->sockets;
    sockets.resize(std::max(sockets.size(), socketCount));
    // With {7, 0, 0}, an index of -1 becomes 1. If no socket is 0, the index stays negative and
    // the next check refuses it.
    if (socketIndex < 0)
        socketIndex = IndexOf(sockets, 0);
    if (socketIndex < 0)
        return Refuse(gameMessage, UI_ERROR_NO_EMPTY_SOCKET);
    if (!HasIndex(sockets, socketIndex) || sockets[socketIndex] != 0)
        return Refuse(gameMessage, UI_ERROR_SOCKET_NOT_EMPTY);
    // An array of one, so that HasMaterials and TakeMaterials can take it as a list;
    // `enhancer->item` reads its first element.
    const ItemAmount enhancer[] = {{ValueOr(GameInstance::Items, enhancerId), 1}};
    if (!IsSocketEnhancer(enhancer->item))
        return Refuse(gameMessage, UI_ERROR_CANNOT_ENHANCE_SOCKET);
    if (!HasMaterials(character, enhancer))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_SOCKET_ENCHANER);

    sockets[socketIndex] = enhancerId;
    enhancingItem->sockets = std::move(sockets);
    onEnhanceSocket(enhancingItem);
    TakeMaterials(character, enhancer);
    return true;
}

bool EnhanceSocketItemByList(IPlayerCharacterData& character, ItemList& list, int index, int32_t enhancerId,
                             int socketIndex, UITextKeys& gameMessage) {
    const ListPlace place{character, list, index};
    const CharacterItemPtr entry = place.Entry(gameMessage);
    return entry && EnhanceSocketItem(character, entry, enhancerId, socketIndex, place.Store(), gameMessage);
}

bool EnhanceSocketRightHandItem(IPlayerCharacterData& character, int32_t enhancerId, int socketIndex,
                                UITextKeys& gameMessage) {
    const HandPlace hand{character, false};
    return EnhanceSocketItem(character, hand.Entry(), enhancerId, socketIndex, hand.Store(), gameMessage);
}

bool EnhanceSocketLeftHandItem(IPlayerCharacterData& character, int32_t enhancerId, int socketIndex,
                               UITextKeys& gameMessage) {
    const HandPlace hand{character, true};
    return EnhanceSocketItem(character, hand.Entry(), enhancerId, socketIndex, hand.Store(), gameMessage);
}

// `index` is the place in the list and `socketIndex` the place within the item. Both are ints, so
// a swap would still compile.
bool EnhanceSocketEquipItem(IPlayerCharacterData& character, int index, int32_t enhancerId, int socketIndex,
                            UITextKeys& gameMessage) {
    return EnhanceSocketItemByList(character, character.EquipItems(), index, enhancerId, socketIndex, gameMessage);
}

bool EnhanceSocketNonEquipItem(IPlayerCharacterData& character, int index, int32_t enhancerId, int socketIndex,
                               UITextKeys& gameMessage) {
    return EnhanceSocketItemByList(character, character.NonEquipItems(), index, enhancerId, socketIndex, gameMessage);
}

bool EnhanceSocketItem(IPlayerCharacterData& character, ItemPlace place, int32_t enhancerId, int socketIndex,
                       UITextKeys& gameMessage) {
    return AtPlace(
        character, place, gameMessage,
        [&](bool isLeftHand) {
            return isLeftHand ? EnhanceSocketLeftHandItem(character, enhancerId, socketIndex, gameMessage)
                              : EnhanceSocketRightHandItem(character, enhancerId, socketIndex, gameMessage);
        },
        [&](ItemList& list, int index) {
            return EnhanceSocketItemByList(character, list, index, enhancerId, socketIndex, gameMessage);
        });
}

// Empties one socket, and gives the enhancer back only if returnEnhancer is set; otherwise it is
// lost. The gameplay rule takes the money in both cases.
bool RemoveEnhancerFromItem(IPlayerCharacterData& character, const CharacterItemPtr& enhancedItem, int socketIndex,
                            bool returnEnhancer, const OnItemChanged& onRemoveEnhancer, UITextKeys& gameMessage) {
    if (!Found(enhancedItem, gameMessage))
        return false;
    // Only stored sockets count here; the list is not grown as in EnhanceSocketItem. A negative
    // index is refused and does not stand for the first socket.
    if (!HasIndex(enhancedItem->sockets, socketIndex))
        return Refuse(gameMessage, UI_ERROR_INVALID_ENHANCER_ITEM_INDEX);
    // Read before the socket is cleared, since the returned item is made from this id.
    const int32_t enhancerId = enhancedItem->sockets[socketIndex];
    if (enhancerId == 0)
        return Refuse(gameMessage, UI_ERROR_NO_ENHANCER);
    // Asked before the socket is cleared, so a bag without room leaves the enhancer where it is.
    if (returnEnhancer && IncreasingItemsWillOverwhelming(character, enhancerId, 1))
        return Refuse(gameMessage, UI_ERROR_WILL_OVERWHELMING);

    enhancedItem->sockets[socketIndex] = 0;
    onRemoveEnhancer(enhancedItem);
    if (returnEnhancer) {
        IncreaseItems(character, CharacterItem::Create(enhancerId));
        FillEmptySlots(character);
    }
    Rule().DecreaseCurrenciesWhenRemoveEnhancer(character);
    return true;
}

// A returned enhancer may add an entry to the same list, but only after place.Store() has run, and
// the index is not used again after that.
bool RemoveEnhancerFromItemByList(IPlayerCharacterData& character, ItemList& list, int index, int socketIndex,
                                  bool returnEnhancer, UITextKeys& gameMessage) {
    const ListPlace place{character, list, index};
    const CharacterItemPtr entry = place.Entry(gameMessage);
    return entry && RemoveEnhancerFromItem(character, entry, socketIndex, returnEnhancer, place.Store(), gameMessage);
}

bool RemoveEnhancerFromRightHandItem(IPlayerCharacterData& character, int socketIndex, bool returnEnhancer,
                                     UITextKeys& gameMessage) {
    const HandPlace hand{character, false};
    return RemoveEnhancerFromItem(character, hand.Entry(), socketIndex, returnEnhancer, hand.Store(), gameMessage);
}

bool RemoveEnhancerFromLeftHandItem(IPlayerCharacterData& character, int socketIndex, bool returnEnhancer,
                                    UITextKeys& gameMessage) {
    const HandPlace hand{character, true};
    return RemoveEnhancerFromItem(character, hand.Entry(), socketIndex, returnEnhancer, hand.Store(), gameMessage);
}

bool RemoveEnhancerFromEquipItem(IPlayerCharacterData& character, int index, int socketIndex, bool returnEnhancer,
                                 UITextKeys& gameMessage) {
    return RemoveEnhancerFromItemByList(character, character.EquipItems(), index, socketIndex, returnEnhancer,
                                        gameMessage);
}

bool RemoveEnhancerFromNonEquipItem(IPlayerCharacterData& character, int index, int socketIndex, bool returnEnhancer,
                                    UITextKeys& gameMessage) {
    return RemoveEnhancerFromItemByList(character, character.NonEquipItems(), index, socketIndex, returnEnhancer,
                                        gameMessage);
}

// A place of another inventory type is refused by AtPlace before any socket is read.
bool RemoveEnhancerFromItem(IPlayerCharacterData& character, ItemPlace place, int socketIndex, bool returnEnhancer,
                            UITextKeys& gameMessage) {
    return AtPlace(
        character, place, gameMessage,
        [&](bool isLeftHand) {
            return isLeftHand ? RemoveEnhancerFromLeftHandItem(character, socketIndex, returnEnhancer, gameMessage)
                              : RemoveEnhancerFromRightHandItem(character, socketIndex, returnEnhancer, gameMessage);
        },
        [&](ItemList& list, int index) {
            return RemoveEnhancerFromItemByList(character, list, index, socketIndex, returnEnhancer, gameMessage);
        });
}

} // namespace Orvane::ItemUpgrades
