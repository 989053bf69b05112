#pragma once

#include "records/ICharacterData.h"

#include <span>

namespace Orvane {

enum class UITextKeys : uint16_t;
struct StatusEffectApplying;

/// A skill that a character may use now, and the level that it would have.
struct UsableSkill {
    BaseSkill* skill = nullptr;
    int skillLevel = 0;
    /// The item that casts it, if one does.
    ISkillItem* skillItem = nullptr;
};

inline namespace CharacterDataExtensions {

// Each requirement is multiplied and rounded up. One that the character has no total for fails even when it is 0.
// The totals are handed back either way, for screens to show.
bool HasEnoughAttributeAmounts(const ICharacterData& data, const AttributeAmounts& required, bool sumWithEquipments,
                               bool sumWithBuffs, const SkillLevels& currentSkillLevels, UITextKeys& gameMessage,
                               AttributeAmounts& currentAttributeAmounts, float multiplier = 1);
bool HasEnoughAttributeAmounts(const ICharacterData& data, const AttributeAmounts& required, bool sumWithEquipments,
                               bool sumWithBuffs, bool sumWithSkills, UITextKeys& gameMessage,
                               AttributeAmounts& currentAttributeAmounts, float multiplier = 1);
bool HasEnoughSkillLevels(const ICharacterData& data, const SkillLevels& required, bool sumWithEquipments,
                          UITextKeys& gameMessage, SkillLevels& currentSkillLevels, float multiplier = 1);
bool HasEnoughNonEquipItemAmounts(const ICharacterData& data, const ItemAmounts& required, UITextKeys& gameMessage,
                                  ItemAmounts& currentItemAmounts, float multiplier = 1);
/// How many of each item the bag holds.
ItemAmounts GetNonEquipItems(const ICharacterData& data);

/// The item at that index of the bag, or null when it is locked, cooling down or not usable.
IUsableItem* ValidateUsableItemToUse(const ICharacterData& character, int itemIndex, UITextKeys& gameMessage);
std::optional<UsableSkill> ValidateSkillToUse(BaseCharacterEntity& character, int32_t dataId, bool isLeftHand,
                                              uint32_t targetObjectId, UITextKeys& gameMessage);
std::optional<UsableSkill> ValidateSkillItemToUse(BaseCharacterEntity& character, int itemIndex, bool isLeftHand,
                                                  uint32_t targetObjectId, UITextKeys& gameMessage);

/// Puts each status effect on the target, at the level that follows from `level`. Nothing below level 1.
void ApplyStatusEffect(std::span<const StatusEffectApplying> statusEffects, int level, const EntityInfo& applier,
                       const CharacterItemPtr& weapon, BaseCharacterEntity* target);

} // namespace CharacterDataExtensions
} // namespace Orvane
