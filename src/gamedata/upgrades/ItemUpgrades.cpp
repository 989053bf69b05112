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

bool IsHand(ItemPlace place) {
    return place.inventoryType == InventoryType::EquipWeaponRight ||
           place.inventoryType == InventoryType::EquipWeaponLeft;
}

ItemList* ListOf(IPlayerCharacterData& character, ItemPlace place) {
    if (place.inventoryType == InventoryType::NonEquipItems)
        return &character.NonEquipItems();
    return place.inventoryType == InventoryType::EquipItems ? &character.EquipItems() : nullptr;
}

/// Null, with the reason, unless the place holds an item.
CharacterItemPtr FindEntry(IPlayerCharacterData& character, ItemPlace place, UITextKeys& gameMessage) {
    CharacterItemPtr entry;
    if (IsHand(place)) {
        entry = character.GetEquipWeapons()->Hand(place.inventoryType == InventoryType::EquipWeaponLeft);
    } else if (const ItemList* list = ListOf(character, place); list && list->HasIndex(place.index)) {
        entry = (*list)[place.index];
    } else {
        gameMessage = UI_ERROR_INVALID_ITEM_INDEX;
        return nullptr;
    }
    gameMessage = IsEmptySlot(entry) ? UI_ERROR_ITEM_NOT_FOUND : NONE;
    return gameMessage == NONE ? entry : nullptr;
}

void Store(IPlayerCharacterData& character, ItemPlace place, CharacterItemPtr entry) {
    if (IsHand(place)) {
        const EquipWeaponsPtr weapons = character.GetEquipWeapons();
        weapons->Hand(place.inventoryType == InventoryType::EquipWeaponLeft) = std::move(entry);
        character.SetEquipWeapons(weapons);
    } else {
        ListOf(character, place)->Set(place.index, std::move(entry));
    }
}

void DestroyEntry(IPlayerCharacterData& character, ItemPlace place) {
    const bool keepsItsSlot =
        place.inventoryType == InventoryType::NonEquipItems && GameInstance::Singleton()->IsLimitInventorySlot();
    if (IsHand(place) || keepsItsSlot)
        Store(character, place, CharacterItem::Empty());
    else
        ListOf(character, place)->RemoveAt(place.index);
}

/// A piece in the bag cannot be a material for its own upgrade.
bool HasMaterialsBesides(IPlayerCharacterData& character, std::vector<ItemAmount> materials, ItemPlace place,
                         const CharacterItem& entry) {
    if (place.inventoryType == InventoryType::NonEquipItems)
        materials.push_back({entry.GetItem(), entry.amount});
    return HasMaterials(character, materials);
}

/// Whether a chance in 0..1 comes true. The draw includes both its ends, so 0 is ruled out by hand.
bool Happens(float chance) {
    return chance > 0 && Random::Value() <= chance;
}

UITextKeys RollRefine(IPlayerCharacterData& character, ItemPlace place, const CharacterItemPtr& entry,
                      const ItemRefineLevel& refineLevel, const ItemRefineEnhancer& enhancement) {
    if (Happens(refineLevel.successRate + enhancement.increaseSuccessRate)) {
        ++entry->level;
        Store(character, place, entry);
        return UI_REFINE_SUCCESS;
    }
    if (refineLevel.refineFailDestroyItem) {
        if (!Happens(enhancement.chanceToNotDestroyItem))
            DestroyEntry(character, place);
    } else if (!Happens(enhancement.chanceToNotDecreaseLevels)) {
        entry->level = std::max(1, entry->level - refineLevel.refineFailDecreaseLevels);
        Store(character, place, entry);
    }
    return UI_REFINE_FAIL;
}

} // namespace

bool RefineItem(IPlayerCharacterData& character, ItemPlace place, std::span<const int32_t> enhancerDataIds,
                UITextKeys& gameMessage) {
    const CharacterItemPtr entry = FindEntry(character, place, gameMessage);
    if (!entry || !entry->GetItem()->CanRefine(character, entry->level, enhancerDataIds, gameMessage))
        return false;
    const ItemRefineLevel& refineLevel = *entry->GetItem()->TryGetItemRefineLevel(entry->level);
    auto [enhancement, materials] = refineLevel.GetEnhancement(character, enhancerDataIds);
    materials.insert(materials.end(), refineLevel.requireItems.begin(), refineLevel.requireItems.end());
    if (!HasMaterialsBesides(character, materials, place, *entry))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_ITEMS);

    gameMessage = RollRefine(character, place, entry, refineLevel, enhancement);
    TakeMaterials(character, materials, entry.get());
    Rule().DecreaseCurrenciesWhenRefineItem(character, refineLevel, enhancement.decreaseRequireGoldRate);
    return true;
}

bool RepairItem(IPlayerCharacterData& character, ItemPlace place, UITextKeys& gameMessage) {
    const CharacterItemPtr entry = FindEntry(character, place, gameMessage);
    if (!entry || !entry->GetItem()->CanRepair(character, entry->durability, gameMessage))
        return false;
    const ItemRepairPrice& price = entry->GetItem()->GetRepairPrice(entry->durability);
    if (!HasMaterialsBesides(character, price.requireItems, place, *entry))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_ITEMS);

    entry->durability = entry->GetMaxDurability();
    Store(character, place, entry);
    TakeMaterials(character, price.requireItems, entry.get());
    Rule().DecreaseCurrenciesWhenRepairItem(character, price);
    gameMessage = UI_REPAIR_SUCCESS;
    return true;
}

bool EnhanceSocketItem(IPlayerCharacterData& character, ItemPlace place, int32_t enhancerId, int socketIndex,
                       UITextKeys& gameMessage) {
    const CharacterItemPtr entry = FindEntry(character, place, gameMessage);
    if (!entry)
        return false;
    if (!IsEquipment(entry->GetItem()))
        return Refuse(gameMessage, UI_ERROR_ITEM_NOT_EQUIPMENT);
    const size_t socketCount = Rule().GetItemMaxSocket(character, *entry);
    if (socketCount == 0)
        return Refuse(gameMessage, UI_ERROR_NO_EMPTY_SOCKET);

    std::vector<int32_t> sockets = entry->sockets;
    sockets.resize(std::max(sockets.size(), socketCount));
    if (socketIndex < 0)
        socketIndex = IndexOf(sockets, 0);
    if (socketIndex < 0)
        return Refuse(gameMessage, UI_ERROR_NO_EMPTY_SOCKET);
    if (!HasIndex(sockets, socketIndex) || sockets[socketIndex] != 0)
        return Refuse(gameMessage, UI_ERROR_SOCKET_NOT_EMPTY);
    const ItemAmount enhancer[] = {{ValueOr(GameInstance::Items, enhancerId), 1}};
    if (!IsSocketEnhancer(enhancer->item))
        return Refuse(gameMessage, UI_ERROR_CANNOT_ENHANCE_SOCKET);
    if (!HasMaterials(character, enhancer))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_SOCKET_ENCHANER);

    sockets[socketIndex] = enhancerId;
    entry->sockets = std::move(sockets);
    Store(character, place, entry);
    TakeMaterials(character, enhancer);
    return true;
}

bool RemoveEnhancerFromItem(IPlayerCharacterData& character, ItemPlace place, int socketIndex, bool returnEnhancer,
                            UITextKeys& gameMessage) {
    const CharacterItemPtr entry = FindEntry(character, place, gameMessage);
    if (!entry)
        return false;
    if (!HasIndex(entry->sockets, socketIndex))
        return Refuse(gameMessage, UI_ERROR_INVALID_ENHANCER_ITEM_INDEX);
    const int32_t enhancerId = entry->sockets[socketIndex];
    if (enhancerId == 0)
        return Refuse(gameMessage, UI_ERROR_NO_ENHANCER);
    if (returnEnhancer && IncreasingItemsWillOverwhelming(character, enhancerId, 1))
        return Refuse(gameMessage, UI_ERROR_WILL_OVERWHELMING);

    entry->sockets[socketIndex] = 0;
    Store(character, place, entry);
    if (returnEnhancer) {
        IncreaseItems(character, CharacterItem::Create(enhancerId));
        FillEmptySlots(character);
    }
    Rule().DecreaseCurrenciesWhenRemoveEnhancer(character);
    return true;
}

} // namespace Orvane::ItemUpgrades
