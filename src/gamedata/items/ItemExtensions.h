#pragma once

#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/items/BaseItem.h"

namespace Orvane {

/// Questions about items. Each accepts null, or an item of the wrong kind, and then gives its neutral answer.
inline namespace ItemExtensions {

bool IsJunk(const IItem* item);
bool IsArmor(const IItem* item);
bool IsWeapon(const IItem* item);
bool IsShield(const IItem* item);
bool IsPotion(const IItem* item);
bool IsAmmo(const IItem* item);
bool IsBuilding(const IItem* item);
bool IsPet(const IItem* item);
bool IsSocketEnhancer(const IItem* item);
bool IsMount(const IItem* item);
bool IsSkill(const IItem* item);
bool IsDefendEquipment(const IItem* item);
bool IsEquipment(const IItem* item);
bool IsUsable(const IItem* item);

WeaponItemEquipType GetEquipType(const IItem* weapon);
DualWieldRestriction GetDualWieldRestriction(const IItem* weapon);
std::optional<WeaponItemEquipType> TryGetWeaponItemEquipType(const IItem* weapon);
std::optional<DualWieldRestriction> TryGetWeaponItemDualWieldRestriction(const IItem* weapon);
/// A weapon's own type, which may be null; the game's default type for anything else.
WeaponType* GetWeaponTypeOrDefault(const IItem* weapon);
std::string GetEquipPosition(const IItem* armor);

std::pair<DamageElement*, float> GetArmorAmount(const IItem* defendItem, int level, float rate);
float GetEffectivenessDamage(const IItem* weapon, const ICharacterData* character);
ElementDamage GetDamageAmount(const IItem* weapon, int itemLevel, float statsRate, float effectiveness);
ElementDamage GetDamageAmount(const IItem* weapon, int itemLevel, float statsRate, const ICharacterData* character);
/// What a round of ammunition adds to a shot.
DamageAmounts GetIncreaseDamages(const IItem* ammoItem, int level);

/// Checks the character's level, class and unbuffed attributes.
bool CanEquip(const IItem* item, const ICharacterData* character, UITextKeys& gameMessage);
/// Whether the character has ammunition for the weapon, if it needs any.
bool CanAttack(const IItem* weapon, BaseCharacterEntity* character);

// What a piece of equipment gives at its level. The totals are added into `result`, which is returned.
CharacterStats GetIncreaseStats(const IItem* equipment, int level, int32_t randomSeed, bool withRandomBonus = true);
CharacterStats GetIncreaseStatsRate(const IItem* equipment, int level, int32_t randomSeed, bool withRandomBonus = true);
AttributeAmounts& GetIncreaseAttributes(const IItem* equipment, int level, int32_t randomSeed, AttributeAmounts& result,
                                        bool withRandomBonus = true);
AttributeAmounts& GetIncreaseAttributesRate(const IItem* equipment, int level, int32_t randomSeed,
                                            AttributeAmounts& result, bool withRandomBonus = true);
ElementAmounts& GetIncreaseResistances(const IItem* equipment, int level, int32_t randomSeed, ElementAmounts& result,
                                       bool withRandomBonus = true);
ElementAmounts& GetIncreaseArmors(const IItem* equipment, int level, int32_t randomSeed, ElementAmounts& result,
                                  bool withRandomBonus = true);
DamageAmounts& GetIncreaseDamages(const IItem* equipment, int level, int32_t randomSeed, DamageAmounts& result,
                                  bool withRandomBonus = true);
SkillLevels& GetIncreaseSkills(const IItem* equipment, int level, int32_t randomSeed, SkillLevels& result,
                               bool withRandomBonus = true);

// The status effects of equipment, at its level, or of a socket enhancer, always at level 1.
void ApplySelfStatusEffectsWhenAttacking(const IItem* item, int level, const EntityInfo& applier,
                                         const CharacterItemPtr& weapon, BaseCharacterEntity* target);
void ApplyEnemyStatusEffectsWhenAttacking(const IItem* item, int level, const EntityInfo& applier,
                                          const CharacterItemPtr& weapon, BaseCharacterEntity* target);
void ApplySelfStatusEffectsWhenAttacked(const IItem* item, int level, const EntityInfo& applier,
                                        BaseCharacterEntity* target);
void ApplyEnemyStatusEffectsWhenAttacked(const IItem* item, int level, const EntityInfo& applier,
                                         BaseCharacterEntity* target);

} // namespace ItemExtensions

} // namespace Orvane
