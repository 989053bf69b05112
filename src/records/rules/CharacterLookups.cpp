/*
 * Resolves a character's ids to game data, finds entries in its lists, and converts attribute and
 * skill lists to maps and back. Searches by data id find a kind of thing, while searches by string
 * id or object id find one particular thing. A negative index means that nothing was found, and
 * FindItemById builds on these searches to cover all the places where an item can be.
 */
#include "records/rules/CharacterLookups.h"

#include "gamedata/GameInstance.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/items/ItemExtensions.h"
#include "gamedata/items/ItemRoles.h"
#include "records/rules/EntrySearch.h"

namespace Orvane {
inline namespace CharacterDataExtensions {

// An id of 0 gives null silently, while an unknown id gives null with a warning. Callers have to
// check for null either way.
BaseCharacter* GetDatabase(const ICharacterData& data) {
    if (data.DataId() == 0)
        return nullptr;
    BaseCharacter* definition = ValueOr(GameInstance::Characters, data.DataId());
    if (!definition)
        Log::Warning("GetDatabase", "Cannot find character database with id: {}", data.DataId());
    return definition;
}

// There is no silent case as in GetDatabase: an id of 0 is looked up too, and logged if nothing is
// found.
BaseCharacterEntity* GetEntityPrefab(const ICharacterData& data) {
    BaseCharacterEntity* prefab = ValueOr(GameInstance::CharacterEntities, data.EntityId());
    if (!prefab)
        Log::Warning("GetEntityPrefab", "Cannot find character entity with id: {}", data.EntityId());
    return prefab;
}

int32_t GetNextLevelExp(const ICharacterData& data) {
    return GetNextLevelExp(data.Level());
}

// Entry 0 belongs to level 1. With three entries, level 3 reads `expTree[2]`, while levels 0 and 4
// answer 0, which means there is no entry, not that the level is free.
int32_t GetNextLevelExp(int32_t level) {
    const std::vector<int32_t>& expTree = GameInstance::Singleton()->ExpTree();
    return level >= 1 && level <= Count(expTree) ? expTree[level - 1] : 0;
}

int IndexOfAttribute(const ICharacterData& data, int32_t dataId) {
    return EntrySearch::IndexOfDataId(data.Attributes(), dataId);
}

int IndexOfSkill(const ICharacterData& data, int32_t dataId) {
    return EntrySearch::IndexOfDataId(data.Skills(), dataId);
}

int IndexOfSkillUsage(const ICharacterData& data, int32_t dataId, SkillUsageType type) {
    return EntrySearch::IndexOfDataId(data.SkillUsages(), dataId, type);
}

int IndexOfBuff(const ICharacterData& data, int32_t dataId, BuffType type) {
    return EntrySearch::IndexOfDataId(data.Buffs(), dataId, type);
}

// Indexes come in ascending order, so a caller that removes these entries should start from the
// back to keep the remaining indexes valid.
std::vector<int> IndexesOfBuff(const ICharacterData& data, int32_t dataId, BuffType type) {
    std::vector<int> indexes;
    for (int index = 0; index < data.Buffs().Count(); ++index) {
        if (data.Buffs()[index]->dataId == dataId && data.Buffs()[index]->type == type)
            indexes.push_back(index);
    }
    return indexes;
}

int IndexOfEquipItem(const ICharacterData& data, int32_t dataId) {
    return EntrySearch::IndexOfDataId(data.EquipItems(), dataId);
}

int IndexOfEquipItem(const ICharacterData& data, std::string_view id) {
    return EntrySearch::IndexOfId(data.EquipItems(), id);
}

int IndexOfEquipItemByEquipPosition(const ICharacterData& data, std::string_view equipPosition,
                                    uint8_t equipSlotIndex) {
    // Otherwise an empty position would match a piece whose own position is empty.
    if (equipPosition.empty())
        return -1;
    // Both must match, because pieces can share a position and differ only in their slot.
    return EntrySearch::IndexWhere(data.EquipItems(), [&](const CharacterItem& piece) {
        return piece.equipSlotIndex == equipSlotIndex && GetEquipPosition(piece.GetItem()) == equipPosition;
    });
}

int IndexOfNonEquipItem(const ICharacterData& data, int32_t dataId) {
    return EntrySearch::IndexOfDataId(data.NonEquipItems(), dataId);
}

int IndexOfNonEquipItem(const ICharacterData& data, std::string_view id) {
    return EntrySearch::IndexOfId(data.NonEquipItems(), id);
}

int IndexOfSummon(const ICharacterData& data, uint32_t objectId) {
    return EntrySearch::IndexWhere(data.Summons(),
                                   [&](const CharacterSummon& summon) { return summon.objectId == objectId; });
}

int IndexOfSummon(const ICharacterData& data, SummonType type) {
    return EntrySearch::IndexWhere(data.Summons(), [&](const CharacterSummon& summon) { return summon.type == type; });
}

int IndexOfSummon(const ICharacterData& data, int32_t dataId, SummonType type) {
    return EntrySearch::IndexOfDataId(data.Summons(), dataId, type);
}

// Searches the bag only and compares ammo types by address. Items without an ammo role are passed
// over, even when `ammoType` is null.
int IndexOfAmmoItem(const ICharacterData& data, const AmmoType* ammoType) {
    return EntrySearch::IndexWhere(data.NonEquipItems(), [&](const CharacterItem& item) {
        const IAmmoItem* ammo = item.GetAmmoItem();
        return ammo && ammo->GetAmmoType() == ammoType;
    });
}

// Looks in the hands of each weapon set, then the bag, then the worn pieces, and stops at the
// first match. A hand is given by its type and set number, with index -1; for the two lists the
// index counts and the set is 0.
std::optional<ItemLocation> FindItemById(const ICharacterData& data, std::string_view id) {
    // An empty id would otherwise match an item that has no id.
    if (id.empty())
        return std::nullopt;
    for (int set = 0; set < data.SelectableWeaponSets().Count(); ++set) {
        for (const bool isLeftHand : {false, true}) {
            const CharacterItemPtr& held = data.SelectableWeaponSets()[set]->Hand(isLeftHand);
            const InventoryType hand = isLeftHand ? InventoryType::EquipWeaponLeft : InventoryType::EquipWeaponRight;
            if (held && held->id == id)
                return ItemLocation{hand, -1, static_cast<uint8_t>(set), held};
        }
    }
    if (const int index = IndexOfNonEquipItem(data, id); index >= 0)
        return ItemLocation{InventoryType::NonEquipItems, index, 0, data.NonEquipItems()[index]};
    if (const int index = IndexOfEquipItem(data, id); index >= 0)
        return ItemLocation{InventoryType::EquipItems, index, 0, data.EquipItems()[index]};
    return std::nullopt;
}

// A weapon in a set that isn't in use counts as equipped too, because FindItemById goes through
// all sets. A find in the bag is turned into no result.
std::optional<ItemLocation> IsEquipped(const ICharacterData& data, std::string_view id) {
    std::optional<ItemLocation> location = FindItemById(data, id);
    return location && location->inventoryType != InventoryType::NonEquipItems ? location : std::nullopt;
}

// If a data id occurs twice, the last entry wins: amounts of 2 and 5 under one id give 5, not 7.
OrderedMap<int32_t, int32_t> ToAttributeAmountDictionary(const EntryList<CharacterAttribute>& attributes) {
    OrderedMap<int32_t, int32_t> amounts;
    for (const CharacterAttributePtr& entry : attributes)
        amounts.insert_or_assign(entry->dataId, entry->amount);
    return amounts;
}

// Creates one new entry per key, in the map's order, so a list that goes to a map and back loses
// its duplicates.
EntryList<CharacterAttribute> ToCharacterAttributes(const OrderedMap<int32_t, int32_t>& amounts) {
    EntryList<CharacterAttribute> attributes;
    for (const auto& [dataId, amount] : amounts)
        attributes.Add(CharacterAttribute::Create(dataId, amount));
    return attributes;
}

// Levels under a repeated id aren't added up either; the last one stays.
OrderedMap<int32_t, int32_t> ToSkillLevelDictionary(const EntryList<CharacterSkill>& skills) {
    OrderedMap<int32_t, int32_t> levels;
    for (const CharacterSkillPtr& entry : skills)
        levels.insert_or_assign(entry->dataId, entry->level);
    return levels;
}

EntryList<CharacterSkill> ToCharacterSkills(const OrderedMap<int32_t, int32_t>& levels) {
    EntryList<CharacterSkill> skills;
    for (const auto& [dataId, level] : levels)
        skills.Add(CharacterSkill::Create(dataId, level));
    return skills;
}

} // namespace CharacterDataExtensions
} // namespace Orvane
