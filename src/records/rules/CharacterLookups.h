#pragma once

#include "gamedata/InventoryType.h"
#include "records/ICharacterData.h"

namespace Orvane {

class AmmoType;
class BaseCharacter;

/// Where a character keeps an item.
struct ItemLocation {
    InventoryType inventoryType = InventoryType::NonEquipItems;
    /// -1 for a hand.
    int itemIndex = -1;
    uint8_t equipWeaponSet = 0;
    CharacterItemPtr characterItem;
};

inline namespace CharacterDataExtensions {

/// The class or monster definition. Null, with a warning, for an id that is not registered.
BaseCharacter* GetDatabase(const ICharacterData& data);
/// The entity's template. Null, with a warning, for an id that is not registered.
BaseCharacterEntity* GetEntityPrefab(const ICharacterData& data);
/// The experience that it takes to leave the character's level; 0 at the end of the table.
int32_t GetNextLevelExp(const ICharacterData& data);
int32_t GetNextLevelExp(int32_t level);

// The first match, or -1. An empty id matches nothing.
int IndexOfAttribute(const ICharacterData& data, int32_t dataId);
int IndexOfSkill(const ICharacterData& data, int32_t dataId);
int IndexOfSkillUsage(const ICharacterData& data, int32_t dataId, SkillUsageType type);
int IndexOfBuff(const ICharacterData& data, int32_t dataId, BuffType type);
int IndexOfEquipItem(const ICharacterData& data, int32_t dataId);
int IndexOfEquipItem(const ICharacterData& data, std::string_view id);
int IndexOfEquipItemByEquipPosition(const ICharacterData& data, std::string_view equipPosition, uint8_t equipSlotIndex);
int IndexOfNonEquipItem(const ICharacterData& data, int32_t dataId);
int IndexOfNonEquipItem(const ICharacterData& data, std::string_view id);
int IndexOfSummon(const ICharacterData& data, uint32_t objectId);
int IndexOfSummon(const ICharacterData& data, SummonType type);
int IndexOfSummon(const ICharacterData& data, int32_t dataId, SummonType type);
int IndexOfAmmoItem(const ICharacterData& data, const AmmoType* ammoType);
/// Every match, in ascending order.
std::vector<int> IndexesOfBuff(const ICharacterData& data, int32_t dataId, BuffType type);

/// Searches every weapon set, then the bag, then the worn pieces.
std::optional<ItemLocation> FindItemById(const ICharacterData& data, std::string_view id);
/// The same, but nothing for an item in the bag.
std::optional<ItemLocation> IsEquipped(const ICharacterData& data, std::string_view id);

// Between entries and maps by data id. Of two entries with one id, the later wins.
Engine::OrderedMap<int32_t, int32_t> ToAttributeAmountDictionary(const EntryList<CharacterAttribute>& attributes);
EntryList<CharacterAttribute> ToCharacterAttributes(const Engine::OrderedMap<int32_t, int32_t>& amounts);
Engine::OrderedMap<int32_t, int32_t> ToSkillLevelDictionary(const EntryList<CharacterSkill>& skills);
EntryList<CharacterSkill> ToCharacterSkills(const Engine::OrderedMap<int32_t, int32_t>& levels);

} // namespace CharacterDataExtensions
} // namespace Orvane
