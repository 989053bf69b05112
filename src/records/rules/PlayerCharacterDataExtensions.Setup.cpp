/*
 * Fills in a new player character, and repairs one whose entries do not match the game data. A new
 * character gets its attributes, skills, equipment and start items first, then its vitals, since
 * their maxima come from the cache of the character, and at last its gold and place. Validation
 * removes entries that do not belong, gives their points back, adds the missing ones at 0 and
 * moves what is not equipment into the bag. Both leave the character untouched when its data id
 * has no definition.
 */
#include "records/rules/PlayerCharacterDataExtensions.h"
#include "core/DevExtUtils.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/items/BaseItem.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/settings/NewCharacterSetting.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {
namespace {

void AddMissingAttributes(ICharacterData& character, const OrderedMap<int32_t, Attribute*>& attributes) {
    for (const auto& [dataId, attribute] : attributes) {
        // An attribute that is already there keeps its amount, so this may run again on a
        // character in use, as it does in ValidateCharacterData.
        if (IndexOfAttribute(character, dataId) < 0)
            character.Attributes().Add(CharacterAttribute::Create(dataId, 0));
    }
}

void AddMissingSkills(ICharacterData& character, const PlayerCharacter& definition) {
    for (const auto& [skill, level] : definition.CacheSkillLevels()) {
        if (IndexOfSkill(character, skill->DataId()) < 0)
            character.Skills().Add(CharacterSkill::Create(*skill, 0));
    }
}

void GiveStartEquipment(ICharacterData& character, const PlayerCharacter& definition) {
    auto weapons = std::make_shared<EquipWeapons>();
    if (definition.rightHandEquipItem)
        weapons->rightHand = CharacterItem::Create(*definition.rightHandEquipItem);
    if (definition.leftHandEquipItem)
        weapons->leftHand = CharacterItem::Create(*definition.leftHandEquipItem);
    character.SetEquipWeapons(std::move(weapons));
    for (const BaseItem* armor : definition.armorItems) {
        if (armor)
            character.EquipItems().Add(CharacterItem::Create(*armor));
    }
}

void GiveStartItems(ICharacterData& character, std::span<const ItemAmount> startItems) {
    for (const auto& [item, amount] : startItems) {
        // Splits the amount into stacks: 250 of an item that stacks to 100 are tried as 100, 100
        // and 50. A null item starts at 0, so its MaxStack is never asked for.
        for (int32_t left = item ? amount : 0; left > 0; left -= item->MaxStack()) {
            const int32_t stack = std::min(left, item->MaxStack());
            // A stack that does not fit is left out without a message. The loop still goes on, so
            // a smaller last stack may find room where a full one did not.
            if (IncreasingItemsWillOverwhelming(character, item->DataId(), stack))
                continue;
            // With every slot taken, it fits only on the stacks that are there.
            if (UnEquipItemWillOverwhelming(character))
                IncreaseItems(character, CharacterItem::Create(*item, 1, stack));
            else
                AddOrSetNonEquipItems(character, CharacterItem::Create(*item, 1, stack));
        }
    }
}

void FillVitals(ICharacterData& character) {
    const CharacterDataCache& cache = GetCaches(character);
    character.SetCurrentHp(cache.MaxHp());
    character.SetCurrentMp(cache.MaxMp());
    character.SetCurrentStamina(cache.MaxStamina());
    character.SetCurrentFood(cache.MaxFood());
    character.SetCurrentWater(cache.MaxWater());
}

void PlaceAtStart(IPlayerCharacterData& character, const PlayerCharacter& definition) {
    const auto [map, position, rotation] = definition.GetStartMapAndTransform(character);
    const std::string mapName = map ? map->Id() : "";
    character.SetCurrentMapName(mapName);
    // The start doubles as the respawn point, so a new character has one from the beginning.
    character.SetRespawnMapName(mapName);
    character.SetCurrentPosition(position);
    character.SetRespawnPosition(position);
    character.SetCurrentRotation(rotation);
}

/// Removes the entries that are not valid, and all but the last of each data id. Returns the points that they held.
template <class Entry>
float RemoveInvalidEntries(EntryList<Entry>& entries, int32_t Entry::* points, auto isValid) {
    std::unordered_set<int32_t> seen;
    int64_t refund = 0;
    // Going backwards keeps the indexes still to come valid after a removal, and lets the last of
    // several duplicates win. With A at 3, B at 2 and A at 5, the second A and B stay, and 3 is
    // returned.
    for (int index = entries.Count() - 1; index >= 0; --index) {
        const Entry& entry = *entries[index];
        // Validity is asked first, so an entry that is not valid never claims its data id in
        // `seen`.
        if (isValid(entry) && seen.insert(entry.dataId).second)
            continue;
        // Read before RemoveAt, which may free the entry that the reference stands for.
        refund += entry.*points;
        entries.RemoveAt(index);
    }
    return static_cast<float>(refund);
}

void StowWhatIsNotEquipment(ICharacterData& character) {
    // Tells whether the place has to be emptied: false for equipment, true for anything else. An
    // item that has to go is put in the bag first, as the very same entry and without asking about
    // limits, so it is not lost.
    const auto stows = [&](const CharacterItemPtr& item) {
        if (item && item->GetEquipmentItem())
            return false;
        if (NotEmptySlot(item))
            AddOrSetNonEquipItems(character, item);
        return true;
    };
    const EquipWeaponsPtr weapons = character.GetEquipWeapons();
    for (const bool isLeftHand : {false, true}) {
        if (stows(weapons->Hand(isLeftHand)))
            weapons->Hand(isLeftHand) = CharacterItem::Empty();
    }
    if (character.SelectableWeaponSets().HasIndex(character.EquipWeaponSet()))
        character.SetEquipWeapons(weapons);
    for (int index = character.EquipItems().Count() - 1; index >= 0; --index) {
        // An empty entry is removed as well, since `stows` says true for it without putting
        // anything in the bag.
        if (stows(character.EquipItems()[index]))
            character.EquipItems().RemoveAt(index);
    }
    FillEmptySlots(character);
}

} // namespace

inline namespace PlayerCharacterDataExtensions {

void SetNewPlayerCharacterData(IPlayerCharacterData& character, const std::string& characterName, int32_t dataId,
                               int32_t entityId, int32_t factionId) {
    const GameInstance& game = *GameInstance::Singleton();
    // The setting replaces the gold and the items of the game together. One with 0 gold and no
    // items gives just that, and does not fall back.
    const NewCharacterSetting* setting = game.newCharacterSetting;
    SetNewPlayerCharacterData(character, GameInstance::PlayerCharacters, GameInstance::Attributes,
                              setting ? setting->startGold : game.startGold,
                              setting ? setting->startItems : game.startItems, characterName, dataId, entityId,
                              factionId);
}

void SetNewPlayerCharacterData(IPlayerCharacterData& character,
                               const OrderedMap<int32_t, PlayerCharacter*>& playerCharacters,
                               const OrderedMap<int32_t, Attribute*>& attributes, int32_t startGold,
                               std::span<const ItemAmount> startItems, const std::string& characterName, int32_t dataId,
                               int32_t entityId, int32_t factionId) {
    // Looked up before anything is changed. The equipment and items below are added to what is
    // there, so the character should be a fresh one: a second call would give them again.
    const PlayerCharacter* definition = ValueOr(playerCharacters, dataId);
    if (!definition)
        return;
    character.SetDataId(dataId);
    character.SetEntityId(entityId);
    character.SetCharacterName(characterName);
    character.SetLevel(1);
    AddMissingAttributes(character, attributes);
    AddMissingSkills(character, *definition);
    GiveStartEquipment(character, *definition);
    // These go before the items of the definition, so they have the first claim on the room in the
    // bag.
    GiveStartItems(character, startItems);
    GiveStartItems(character, definition->startItems);
    FillEmptySlots(character);
    FillVitals(character);
    character.SetGold(startGold);
    character.SetFactionId(factionId);
    PlaceAtStart(character, *definition);
    // Hooks are called by the name SetNewCharacterData, which is not the name of this method.
    DevExtUtils::InvokeStaticDevExtMethods(ClassType, "SetNewCharacterData", character, characterName, dataId,
                                           entityId);
}

void ValidateCharacterData(IPlayerCharacterData& character) {
    const PlayerCharacter* definition = ValueOr(GameInstance::PlayerCharacters, character.DataId());
    if (!definition)
        return;
    const auto isAttribute = [](const CharacterAttribute& entry) { return entry.GetAttribute() != nullptr; };
    // GetSkill gives nothing for a skill that the game does not know, so such an entry fails here
    // just like one that belongs to another definition.
    const auto isSkillOfClass = [&](const CharacterSkill& entry) {
        return definition->CacheSkillLevels().contains(entry.GetSkill());
    };
    // What is removed comes back as one stat point for each unit of the amount, and below as one
    // skill point for each level.
    character.SetStatPoint(character.StatPoint() +
                           RemoveInvalidEntries(character.Attributes(), &CharacterAttribute::amount, isAttribute));
    AddMissingAttributes(character, GameInstance::Attributes);
    character.SetSkillPoint(character.SkillPoint() +
                            RemoveInvalidEntries(character.Skills(), &CharacterSkill::level, isSkillOfClass));
    AddMissingSkills(character, *definition);
    StowWhatIsNotEquipment(character);
    DevExtUtils::InvokeStaticDevExtMethods(ClassType, "ValidateCharacterData", character);
}

} // namespace PlayerCharacterDataExtensions
} // namespace Orvane
