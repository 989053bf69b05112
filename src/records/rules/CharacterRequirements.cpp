/*
 * Answers whether a character meets a requirement or may use an item or skill, and puts status
 * effects on a target. The requirement checks share one path: they total what the character has,
 * store the totals in the caller's map, then let RuleParts::Require compare them and set the
 * message. The use checks refuse with a null pointer or an empty optional. The check for skill
 * items runs the check for usable items first and then asks the skill itself.
 */
#include "records/rules/CharacterRequirements.h"

#include "core/GenericUtils.h"
#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/buffs/StatusEffect.h"
#include "gamedata/items/ItemRoles.h"
#include "gamedata/skills/BaseSkill.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/RuleParts.h"

namespace Orvane {
inline namespace CharacterDataExtensions {

// The skill levels come from the caller, who can work them out once for several checks or pass an
// empty map to count no skill.
bool HasEnoughAttributeAmounts(const ICharacterData& data, const AttributeAmounts& required, bool sumWithEquipments,
                               bool sumWithBuffs, const SkillLevels& currentSkillLevels, UITextKeys& gameMessage,
                               AttributeAmounts& currentAttributeAmounts, float multiplier) {
    currentAttributeAmounts = GetAttributes(data, sumWithEquipments, sumWithBuffs, &currentSkillLevels);
    return RuleParts::Require(required, currentAttributeAmounts, multiplier,
                              UITextKeys::UI_ERROR_NOT_ENOUGH_ATTRIBUTE_AMOUNTS, gameMessage);
}

bool HasEnoughAttributeAmounts(const ICharacterData& data, const AttributeAmounts& required, bool sumWithEquipments,
                               bool sumWithBuffs, bool sumWithSkills, UITextKeys& gameMessage,
                               AttributeAmounts& currentAttributeAmounts, float multiplier) {
    const SkillLevels skills = sumWithSkills ? GetSkills(data, sumWithEquipments) : SkillLevels();
    return HasEnoughAttributeAmounts(data, required, sumWithEquipments, sumWithBuffs, skills, gameMessage,
                                     currentAttributeAmounts, multiplier);
}

bool HasEnoughSkillLevels(const ICharacterData& data, const SkillLevels& required, bool sumWithEquipments,
                          UITextKeys& gameMessage, SkillLevels& currentSkillLevels, float multiplier) {
    currentSkillLevels = GetSkills(data, sumWithEquipments);
    return RuleParts::Require(required, currentSkillLevels, multiplier, UITextKeys::UI_ERROR_NOT_ENOUGH_SKILL_LEVELS,
                              gameMessage);
}

bool HasEnoughNonEquipItemAmounts(const ICharacterData& data, const ItemAmounts& required, UITextKeys& gameMessage,
                                  ItemAmounts& currentItemAmounts, float multiplier) {
    currentItemAmounts = GetNonEquipItems(data);
    return RuleParts::Require(required, currentItemAmounts, multiplier, UITextKeys::UI_ERROR_NOT_ENOUGH_ITEMS,
                              gameMessage);
}

ItemAmounts GetNonEquipItems(const ICharacterData& data) {
    ItemAmounts amounts;
    for (const CharacterItemPtr& entry : data.NonEquipItems()) {
        // Null entries and entries without a definition are passed over. Stacks of one item share
        // a key, so 5 in one slot and 3 in another become a single total of 8 to hold against the
        // requirement.
        if (BaseItem* item = entry ? entry->GetItem() : nullptr)
            amounts.insert_or_assign(item, GenericUtils::Increase(ValueOr(amounts, item), entry->amount));
    }
    return amounts;
}

IUsableItem* ValidateUsableItemToUse(const ICharacterData& character, int itemIndex, UITextKeys& gameMessage) {
    const auto refuse = [&](UITextKeys reason) {
        gameMessage = reason;
        return nullptr;
    };
    // Must come first, as the next statement takes a reference to the element at this index.
    if (!character.NonEquipItems().HasIndex(itemIndex))
        return refuse(UITextKeys::UI_ERROR_INVALID_ITEM_INDEX);
    const CharacterItemPtr& entry = character.NonEquipItems()[itemIndex];
    // Tested before usability, so a locked item that is also not usable is reported as locked.
    if (entry && entry->IsLocked())
        return refuse(UITextKeys::UI_ERROR_ITEM_IS_LOCKED);
    if (IsEmptySlot(entry) || !entry->GetUsableItem())
        return refuse(UITextKeys::UI_ERROR_INVALID_ITEM_DATA);
    // The cooldown is looked up by data id, not by slot, so using one stack holds back the other
    // stacks of the same item too.
    if (IndexOfSkillUsage(character, entry->dataId, SkillUsageType::UsableItem) >= 0)
        return refuse(UITextKeys::UI_ERROR_ITEM_IS_COOLING_DOWN);
    gameMessage = UITextKeys::NONE;
    return entry->GetUsableItem();
}

std::optional<UsableSkill> ValidateSkillToUse(BaseCharacterEntity& character, int32_t dataId, bool isLeftHand,
                                              uint32_t targetObjectId, UITextKeys& gameMessage) {
    // A skill that is unknown or missing from the cached levels is refused with the message still
    // at NONE. Success has to be read from the optional, not from the message.
    gameMessage = UITextKeys::NONE;
    BaseSkill* skill = ValueOr(GameInstance::Skills, dataId);
    const SkillLevels& levels = GetCaches(character).Skills();
    if (!skill || !levels.contains(skill))
        return std::nullopt;
    const int level = levels.at(skill);
    if (!skill->CanUse(&character, level, isLeftHand, targetObjectId, gameMessage, false))
        return std::nullopt;
    return UsableSkill{skill, level};
}

std::optional<UsableSkill> ValidateSkillItemToUse(BaseCharacterEntity& character, int itemIndex, bool isLeftHand,
                                                  uint32_t targetObjectId, UITextKeys& gameMessage) {
    // When the item is refused, its reason stays in gameMessage. A usable item that casts no skill
    // also ends in an empty result, but with the message at NONE.
    ISkillItem* item = ItemAs<ISkillItem>(ValidateUsableItemToUse(character, itemIndex, gameMessage));
    BaseSkill* skill = item ? item->UsingSkill() : nullptr;
    // The level is the item's own, so the character need not have learned the skill.
    if (!skill || !skill->CanUse(&character, item->UsingSkillLevel(), isLeftHand, targetObjectId, gameMessage, true))
        return std::nullopt;
    return UsableSkill{skill, item->UsingSkillLevel(), item};
}

void ApplyStatusEffect(std::span<const StatusEffectApplying> statusEffects, int level, const EntityInfo& applier,
                       const CharacterItemPtr& weapon, BaseCharacterEntity* target) {
    if (level < 1 || !target)
        return;
    for (const auto& [statusEffect, buffLevel] : statusEffects) {
        // The incoming level is turned into a buff level separately for each effect, so one call
        // can apply effects at different levels.
        if (statusEffect)
            target->ApplyBuff(statusEffect->DataId(), BuffType::StatusEffect, buffLevel.GetAmount(level), applier,
                              weapon);
    }
}

} // namespace CharacterDataExtensions
} // namespace Orvane
