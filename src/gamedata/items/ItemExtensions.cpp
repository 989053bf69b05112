/*
 * Answers questions about an item through a plain IItem pointer, so that callers need neither its
 * class nor a null check first. Kind checks go by GetItemType, and role-specific data is reached
 * through ItemAs, which gives null for a missing item or one of another kind; most functions then
 * return a neutral result such as zero, an empty value or the untouched input. The bonus functions
 * share two helpers, which add the increases for the item's level and then, if asked, the random
 * bonus rolled from its seed. Equipping and attacking combine the item's requirements with the
 * character's state.
 */
#include "gamedata/items/ItemExtensions.h"

#include "entities/characters/BaseCharacterEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/Refusal.h"
#include "gamedata/characters/PlayerCharacter.h"
#include "gamedata/equipment/ArmorType.h"
#include "gamedata/equipment/WeaponType.h"
#include "records/caches/ItemRandomBonusCache.h"
#include "records/rules/CharacterDataExtensions.h"

namespace Orvane {

namespace {

bool IsOfKind(const IItem* item, ItemType type) {
    return item && item->GetItemType() == type;
}

// Null means that the item is not a weapon or that it reports no type; callers treat both alike
// unless they check IsWeapon themselves.
WeaponType* OwnWeaponType(const IItem* item) {
    const auto* weapon = ItemAs<IWeaponItem>(item);
    return weapon ? weapon->GetWeaponType() : nullptr;
}

/// Adds one kind of a piece's increases, and then that kind of its random bonus.
template <class Map, class Increase, class RandomAmount>
Map& AddIncreases(const IItem* item, int level, std::optional<int32_t> bonusSeed, Map& result,
                  std::vector<Increase> EquipmentSettings::* increases,
                  std::vector<RandomAmount> ItemRandomBonus::* randomAmounts, Map ItemRandomBonusCache::* rolledAmounts,
                  Map& (*combineList)(std::span<const Increase>, Map&, int, float),
                  Map& (*combineMap)(Map&, const Map&)) {
    const auto* equipment = ItemAs<IEquipmentItem>(item);
    // Anything but equipment leaves the caller's totals as they were.
    if (!equipment)
        return result;
    // The last argument is the rate, so the increases for this level count in full.
    combineList(equipment->Equipment().*increases, result, level, 1);
    // The cache is asked only if this kind of bonus is configured. Dereferencing binds tighter
    // than `.*`, so the member is read from the cache object itself.
    if (bonusSeed && !(equipment->RandomBonus().*randomAmounts).empty())
        combineMap(result, *ItemRandomBonusCacheManager::GetCaches(*equipment, *bonusSeed).*rolledAmounts);
    return result;
}

// Unlike the maps in AddIncreases, stats are returned by value, so the caller does the adding up.
CharacterStats StatsIncrease(const IItem* item, int level, std::optional<int32_t> bonusSeed,
                             CharacterStatsIncremental EquipmentSettings::* increase,
                             CharacterStats ItemRandomBonusCache::* rolledStats) {
    const auto* equipment = ItemAs<IEquipmentItem>(item);
    if (!equipment)
        return CharacterStats::Empty;
    const CharacterStats stats = (equipment->Equipment().*increase).GetCharacterStats(level);
    // The rolled stats come on top of those for the level and do not depend on the level here.
    return bonusSeed ? stats + *ItemRandomBonusCacheManager::GetCaches(*equipment, *bonusSeed).*rolledStats : stats;
}

// Folds the flag and the seed into one value. An empty optional means no random bonus, so 0
// remains an ordinary seed.
std::optional<int32_t> BonusSeed(int32_t randomSeed, bool withRandomBonus) {
    return withRandomBonus ? std::optional(randomSeed) : std::nullopt;
}

// Equipment applies its effects at its own level, while a socket enhancer always applies them at
// level 1. Other kinds apply nothing.
void SpreadStatusEffects(const IItem* item, std::vector<StatusEffectApplying> CombatStatusEffects::* list, int level,
                         const EntityInfo& applier, const CharacterItemPtr& weapon, BaseCharacterEntity* target) {
    if (const auto* equipment = ItemAs<IEquipmentItem>(item))
        ApplyStatusEffect(equipment->StatusEffects().*list, level, applier, weapon, target);
    else if (const auto* enhancer = ItemAs<ISocketEnhancerItem>(item))
        ApplyStatusEffect(enhancer->StatusEffects().*list, 1, applier, weapon, target);
}

} // namespace

// Being inline, this namespace lets callers in Orvane use these functions without naming it.
inline namespace ItemExtensions {

bool IsJunk(const IItem* item) {
    return IsOfKind(item, ItemType::Junk);
}

bool IsArmor(const IItem* item) {
    return IsOfKind(item, ItemType::Armor);
}

bool IsWeapon(const IItem* item) {
    return IsOfKind(item, ItemType::Weapon);
}

bool IsShield(const IItem* item) {
    return IsOfKind(item, ItemType::Shield);
}

bool IsPotion(const IItem* item) {
    return IsOfKind(item, ItemType::Potion);
}

bool IsAmmo(const IItem* item) {
    return IsOfKind(item, ItemType::Ammo);
}

bool IsBuilding(const IItem* item) {
    return IsOfKind(item, ItemType::Building);
}

bool IsPet(const IItem* item) {
    return IsOfKind(item, ItemType::Pet);
}

bool IsSocketEnhancer(const IItem* item) {
    return IsOfKind(item, ItemType::SocketEnhancer);
}

bool IsMount(const IItem* item) {
    return IsOfKind(item, ItemType::Mount);
}

bool IsSkill(const IItem* item) {
    return IsOfKind(item, ItemType::Skill);
}

bool IsDefendEquipment(const IItem* item) {
    // The name in Orvane covers this overload and the one for ItemType; the argument selects the
    // latter, so this does not call itself.
    return item && Orvane::IsDefendEquipment(item->GetItemType());
}

bool IsEquipment(const IItem* item) {
    return item && Orvane::IsEquipment(item->GetItemType());
}

bool IsUsable(const IItem* item) {
    return item && Orvane::IsUsable(item->GetItemType());
}

// Something that is not a weapon also yields MainHandOnly. Where that difference matters,
// TryGetWeaponItemEquipType returns an empty optional instead.
WeaponItemEquipType GetEquipType(const IItem* weapon) {
    const WeaponType* type = OwnWeaponType(weapon);
    return type ? type->equipType : WeaponItemEquipType::MainHandOnly;
}

DualWieldRestriction GetDualWieldRestriction(const IItem* weapon) {
    const WeaponType* type = OwnWeaponType(weapon);
    return type ? type->dualWieldRestriction : DualWieldRestriction::None;
}

std::optional<WeaponItemEquipType> TryGetWeaponItemEquipType(const IItem* weapon) {
    return IsWeapon(weapon) ? std::optional(GetEquipType(weapon)) : std::nullopt;
}

// An empty optional means not a weapon, whereas None means a weapon without a restriction.
std::optional<DualWieldRestriction> TryGetWeaponItemDualWieldRestriction(const IItem* weapon) {
    return IsWeapon(weapon) ? std::optional(GetDualWieldRestriction(weapon)) : std::nullopt;
}

WeaponType* GetWeaponTypeOrDefault(const IItem* weapon) {
    // The default stands in for a missing item or one that is not a weapon, and the GameInstance
    // must exist by then. A weapon keeps its own answer, even if that is null.
    return IsWeapon(weapon) ? OwnWeaponType(weapon) : GameInstance::Singleton()->DefaultWeaponType();
}

std::string GetEquipPosition(const IItem* armor) {
    const auto* armorItem = ItemAs<IArmorItem>(armor);
    return armorItem && armorItem->GetArmorType() ? armorItem->GetArmorType()->EquipPosition() : "";
}

std::pair<DamageElement*, float> GetArmorAmount(const IItem* defendItem, int level, float rate) {
    if (const auto* equipment = ItemAs<IDefendEquipmentItem>(defendItem))
        return GameDataHelpers::ToKeyValuePair(equipment->GetArmorAmount(), level, rate);
    // Neither armor nor shield: a null element with an amount of 0, so callers must check the
    // element before using it.
    return {};
}

// Without a weapon type there are no attributes to scale with, so the bonus is 0.
float GetEffectivenessDamage(const IItem* weapon, const ICharacterData* character) {
    const WeaponType* type = OwnWeaponType(weapon);
    return type ? GameDataHelpers::GetEffectivenessDamage(type->CacheEffectivenessAttributes(), character) : 0;
}

ElementDamage GetDamageAmount(const IItem* weapon, int itemLevel, float statsRate, float effectiveness) {
    if (const auto* weaponItem = ItemAs<IWeaponItem>(weapon))
        return GameDataHelpers::ToKeyValuePair(weaponItem->GetDamageAmount(), itemLevel, statsRate, effectiveness);
    return {};
}

// Works out the effectiveness from the character's attributes, then leaves the rest to the
// overload that takes it as a number.
ElementDamage GetDamageAmount(const IItem* weapon, int itemLevel, float statsRate, const ICharacterData* character) {
    return GetDamageAmount(weapon, itemLevel, statsRate, GetEffectivenessDamage(weapon, character));
}

// This overload reads the damage that ammunition adds. The one with a seed and a result map reads
// equipment.
DamageAmounts GetIncreaseDamages(const IItem* ammoItem, int level) {
    DamageAmounts damages;
    if (const auto* ammo = ItemAs<IAmmoItem>(ammoItem))
        GameDataHelpers::CombineDamages(ammo->IncreaseDamages(), damages, level);
    return damages;
}

bool CanEquip(const IItem* item, const ICharacterData* character, UITextKeys& gameMessage) {
    // Cleared first, so a false result with NONE means that the character is missing or the item
    // is not equipment, rather than an unmet requirement.
    gameMessage = UITextKeys::NONE;
    const auto* equipment = ItemAs<IEquipmentItem>(item);
    if (!character || !equipment)
        return false;
    // Reaching the required level is enough: a level 10 character may wear a level 10 piece.
    if (character->Level() < equipment->Requirement().level)
        return Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_LEVEL);
    if (!equipment->Requirement().ClassIsAvailable(Cast<PlayerCharacter>(GetDatabase(*character))))
        return Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_MATCH_CHARACTER_CLASS);

    // The skills are gathered first because the attribute totals are computed from them.
    const SkillLevels skills = GetSkills(*character, true);
    const AttributeAmounts attributes = GetAttributes(*character, true, false, &skills);
    for (const auto& [attribute, required] : equipment->RequireAttributeAmounts()) {
        const float* amount = Find(attributes, attribute);
        // An attribute that the character does not have at all fails, even against a requirement
        // of 0. With 10 required, 9.5 fails and 10 passes.
        if (!amount || *amount < required)
            return Refuse(gameMessage, UITextKeys::UI_ERROR_NOT_ENOUGH_ATTRIBUTE_AMOUNTS);
    }
    return true;
}

bool CanAttack(const IItem* weapon, BaseCharacterEntity* character) {
    if (!IsWeapon(weapon) || !character)
        return false;
    const WeaponType* type = OwnWeaponType(weapon);
    // A weapon with no type or no required ammo can always attack. Otherwise the character must
    // carry a matching item, and index 0 is a valid find.
    return !type || !type->requireAmmoType || IndexOfAmmoItem(*character, type->requireAmmoType) >= 0;
}

CharacterStats GetIncreaseStats(const IItem* equipment, int level, int32_t randomSeed, bool withRandomBonus) {
    return StatsIncrease(equipment, level, BonusSeed(randomSeed, withRandomBonus), &EquipmentSettings::increaseStats,
                         &ItemRandomBonusCache::characterStats);
}

CharacterStats GetIncreaseStatsRate(const IItem* equipment, int level, int32_t randomSeed, bool withRandomBonus) {
    // Rates go through the same helper as flat stats but stay a separate result, so the caller
    // decides how to apply them.
    return StatsIncrease(equipment, level, BonusSeed(randomSeed, withRandomBonus),
                         &EquipmentSettings::increaseStatsRate, &ItemRandomBonusCache::characterStatsRate);
}

AttributeAmounts& GetIncreaseAttributes(const IItem* equipment, int level, int32_t randomSeed, AttributeAmounts& result,
                                        bool withRandomBonus) {
    // Adds to `result` and returns it, so one map can collect several pieces in turn.
    // CombineAttributes is passed twice because the parameter types pick the overload for lists
    // first and the one for maps second.
    return AddIncreases(equipment, level, BonusSeed(randomSeed, withRandomBonus), result,
                        &EquipmentSettings::increaseAttributes, &ItemRandomBonus::randomAttributeAmounts,
                        &ItemRandomBonusCache::attributeAmounts, GameDataHelpers::CombineAttributes,
                        GameDataHelpers::CombineAttributes);
}

AttributeAmounts& GetIncreaseAttributesRate(const IItem* equipment, int level, int32_t randomSeed,
                                            AttributeAmounts& result, bool withRandomBonus) {
    // Rates and flat amounts use the same map type, so the compiler would not notice if the wrong
    // cache member were named here.
    return AddIncreases(equipment, level, BonusSeed(randomSeed, withRandomBonus), result,
                        &EquipmentSettings::increaseAttributesRate, &ItemRandomBonus::randomAttributeAmountRates,
                        &ItemRandomBonusCache::attributeAmountRates, GameDataHelpers::CombineAttributes,
                        GameDataHelpers::CombineAttributes);
}

ElementAmounts& GetIncreaseResistances(const IItem* equipment, int level, int32_t randomSeed, ElementAmounts& result,
                                       bool withRandomBonus) {
    // Resistances and armors are both ElementAmounts, so the cache member and the combining
    // function must be matched by hand.
    return AddIncreases(equipment, level, BonusSeed(randomSeed, withRandomBonus), result,
                        &EquipmentSettings::increaseResistances, &ItemRandomBonus::randomResistanceAmounts,
                        &ItemRandomBonusCache::resistanceAmounts, GameDataHelpers::CombineResistances,
                        GameDataHelpers::CombineResistances);
}

ElementAmounts& GetIncreaseArmors(const IItem* equipment, int level, int32_t randomSeed, ElementAmounts& result,
                                  bool withRandomBonus) {
    return AddIncreases(equipment, level, BonusSeed(randomSeed, withRandomBonus), result,
                        &EquipmentSettings::increaseArmors, &ItemRandomBonus::randomArmorAmounts,
                        &ItemRandomBonusCache::armorAmounts, GameDataHelpers::CombineArmors,
                        GameDataHelpers::CombineArmors);
}

DamageAmounts& GetIncreaseDamages(const IItem* equipment, int level, int32_t randomSeed, DamageAmounts& result,
                                  bool withRandomBonus) {
    // Covers the damage that a worn piece adds, not a weapon's base damage, which GetDamageAmount
    // gives.
    return AddIncreases(equipment, level, BonusSeed(randomSeed, withRandomBonus), result,
                        &EquipmentSettings::increaseDamages, &ItemRandomBonus::randomDamageAmounts,
                        &ItemRandomBonusCache::damageAmounts, GameDataHelpers::CombineDamages,
                        GameDataHelpers::CombineDamages);
}

SkillLevels& GetIncreaseSkills(const IItem* equipment, int level, int32_t randomSeed, SkillLevels& result,
                               bool withRandomBonus) {
    return AddIncreases(equipment, level, BonusSeed(randomSeed, withRandomBonus), result,
                        &EquipmentSettings::increaseSkills, &ItemRandomBonus::randomSkillLevels,
                        &ItemRandomBonusCache::skillLevels, GameDataHelpers::CombineSkills,
                        GameDataHelpers::CombineSkills);
}

void ApplySelfStatusEffectsWhenAttacking(const IItem* item, int level, const EntityInfo& applier,
                                         const CharacterItemPtr& weapon, BaseCharacterEntity* target) {
    // The member pointer alone picks the list of effects; who receives them is decided by the
    // `target` that the caller passes.
    SpreadStatusEffects(item, &CombatStatusEffects::selfStatusEffectsWhenAttacking, level, applier, weapon, target);
}

void ApplyEnemyStatusEffectsWhenAttacking(const IItem* item, int level, const EntityInfo& applier,
                                          const CharacterItemPtr& weapon, BaseCharacterEntity* target) {
    SpreadStatusEffects(item, &CombatStatusEffects::enemyStatusEffectsWhenAttacking, level, applier, weapon, target);
}

void ApplySelfStatusEffectsWhenAttacked(const IItem* item, int level, const EntityInfo& applier,
                                        BaseCharacterEntity* target) {
    // The effects of being attacked have no weapon of their own to report, so null is passed for
    // it.
    SpreadStatusEffects(item, &CombatStatusEffects::selfStatusEffectsWhenAttacked, level, applier, nullptr, target);
}

void ApplyEnemyStatusEffectsWhenAttacked(const IItem* item, int level, const EntityInfo& applier,
                                         BaseCharacterEntity* target) {
    SpreadStatusEffects(item, &CombatStatusEffects::enemyStatusEffectsWhenAttacked, level, applier, nullptr, target);
}

} // namespace ItemExtensions

} // namespace Orvane
