/*
 * Holds the part of a skill that does not depend on its kind: its data fields, its costs, what
 * each level takes to learn, and the damage of one use. PrepareRelatesData makes the requirement
 * rows when none were given, and the level-up questions then read them through RequirementAfter.
 * CanLevelUp combines those answers with the character's class and holdings, and spends nothing.
 * Maximums, learned skills and damage bonuses come from the character's caches.
 */
#include "gamedata/skills/BaseSkill.h"

#include "combat/effects/GameEffect.h"
#include "core/GenericUtils.h"
#include "core/localization/LanguageManager.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/Refusal.h"
#include "gamedata/characters/BaseCharacter.h"
#include "gamedata/characters/VehicleType.h"
#include "gamedata/equipment/ArmorType.h"
#include "gamedata/equipment/WeaponType.h"
#include "records/IPlayerCharacterData.h"
#include "records/caches/CharacterDataCache.h"
#include "records/rules/CharacterDataExtensions.h"
#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane {

namespace {

// The set drops repetitions, and the null left by an unfilled entry is erased. A list of only
// nulls thus becomes empty, which the equipment checks read as allowing anything.
template <class T>
OrderedSet<T*> DistinctTypes(const std::vector<T*>& types) {
    OrderedSet<T*> distinct(types.begin(), types.end());
    distinct.erase(nullptr);
    return distinct;
}

std::string JoinTitles(const auto& definitions) {
    std::vector<std::string> titles;
    for (const BaseGameData* definition : definitions)
        titles.push_back(definition->Title());
    return Text::Join(titles, "/");
}

// Puts a share of the maximum on top of the flat cost. A flat cost of 20 with a rate of 0.25 and a
// maximum of 200 gives 20 + 50 = 70.
int32_t TotalCost(int32_t flatCost, float rate, int32_t maximum) {
    return GenericUtils::Increase(flatCost, Math::ToInt(rate * maximum));
}

} // namespace

void BaseSkill::PlayableCharacterModelSettingsData::Describe(TypeBuilder<PlayableCharacterModelSettingsData>& type) {
    type.Name("SkillModelSettings");
    type.Field("applySkillAnimations", &PlayableCharacterModelSettingsData::applySkillAnimations);
    type.Field("skillAnimations", &PlayableCharacterModelSettingsData::skillAnimations);
}

// Each text is the name under which a field is described, separate from the member's own name, so
// a new data field needs a line here as well as its declaration. requirementEachLevels is among
// them, so its rows can be given by hand instead of being made from `requirement`.
void BaseSkill::Describe(TypeBuilder<BaseSkill>& type) {
    type.Base<BaseGameData>();
    type.Field("maxLevel", &BaseSkill::maxLevel);
    type.Field("battlePointScore", &BaseSkill::battlePointScore);
    type.Field("cannotReset", &BaseSkill::cannotReset);
    type.Field("moveSpeedRateWhileUsingSkill", &BaseSkill::moveSpeedRateWhileUsingSkill);
    type.Field("movementRestrictionWhileUsingSkill", &BaseSkill::movementRestrictionWhileUsingSkill);
    type.Field("useSkillRestriction", &BaseSkill::useSkillRestriction);
    type.Field("consumeHp", &BaseSkill::consumeHp);
    type.Field("consumeMp", &BaseSkill::consumeMp);
    type.Field("consumeStamina", &BaseSkill::consumeStamina);
    type.Field("consumeHpRate", &BaseSkill::consumeHpRate);
    type.Field("consumeMpRate", &BaseSkill::consumeMpRate);
    type.Field("consumeStaminaRate", &BaseSkill::consumeStaminaRate);
    type.Field("coolDownDuration", &BaseSkill::coolDownDuration);
    type.Field("skillCastEffects", &BaseSkill::skillCastEffects);
    type.Field("castDuration", &BaseSkill::castDuration);
    type.Field("canBeInterruptedWhileCasting", &BaseSkill::canBeInterruptedWhileCasting);
    type.Field("damageHitEffects", &BaseSkill::damageHitEffects);
    type.Field("requirement", &BaseSkill::requirement);
    type.Field("requirementEachLevels", &BaseSkill::requirementEachLevels);
    type.Field("requireShield", &BaseSkill::requireShield);
    type.Field("availableWeapons", &BaseSkill::availableWeapons);
    type.Field("availableArmors", &BaseSkill::availableArmors);
    type.Field("availableVehicles", &BaseSkill::availableVehicles);
    type.Field("requireItems", &BaseSkill::requireItems);
    type.Field("requireAmmoType", &BaseSkill::requireAmmoType);
    type.Field("requireAmmoAmount", &BaseSkill::requireAmmoAmount);
    type.Field("requireAmmos", &BaseSkill::requireAmmos);
    type.Field("playableCharacterModelSettings", &BaseSkill::playableCharacterModelSettings);
}

std::string BaseSkill::TypeTitle() const {
    switch (GetSkillType()) {
    case SkillType::Active:
        return LanguageManager::GetText(UISkillTypeKeys::UI_SKILL_TYPE_ACTIVE);
    case SkillType::Passive:
        return LanguageManager::GetText(UISkillTypeKeys::UI_SKILL_TYPE_PASSIVE);
    case SkillType::CraftItem:
        return LanguageManager::GetText(UISkillTypeKeys::UI_SKILL_TYPE_CRAFT_ITEM);
    }
    // Reached only by a value outside the three kinds. The switch has no default.
    return LanguageManager::GetUnknowTitle();
}

// The rate applies to the maximum and not to what is left, so the cost stays the same while the
// user's HP falls. MP and stamina work alike.
int32_t BaseSkill::GetTotalConsumeHp(int level, const ICharacterData& character) const {
    return TotalCost(GetConsumeHp(level), GetConsumeHpRate(level), GetCaches(character).MaxHp());
}

int32_t BaseSkill::GetTotalConsumeMp(int level, const ICharacterData& character) const {
    return TotalCost(GetConsumeMp(level), GetConsumeMpRate(level), GetCaches(character).MaxMp());
}

int32_t BaseSkill::GetTotalConsumeStamina(int level, const ICharacterData& character) const {
    return TotalCost(GetConsumeStamina(level), GetConsumeStaminaRate(level), GetCaches(character).MaxStamina());
}

void BaseSkill::MakeRequirementEachLevels() {
    requirementEachLevels.clear();
    // A skill without a highest level has one row, which serves every level.
    for (int level = 1; level <= std::max(maxLevel, 1); ++level) {
        // The row at index 0 holds what level 1 takes, so a row's index is the level the character
        // has before the step. With a maxLevel of 5 the rows 0 to 4 hold the amounts for levels 1
        // to 5. Only character level, skill points and gold vary by level; the rest of
        // `requirement` is the same in each row.
        requirementEachLevels.push_back({requirement, requirement.characterLevel.GetAmount(level),
                                         requirement.skillPoint.GetAmount(level), requirement.gold.GetAmount(level)});
    }
}

// Levels outside the rows use the nearest one: with 5 rows, level 3 reads row 3, while level 7
// reads row 4 and a negative level reads row 0. Without rows the answer is an entry with default
// values, which is static so that the returned reference stays valid.
const SkillRequirementEntry& BaseSkill::RequirementAfter(int level) const {
    static const SkillRequirementEntry NOTHING;
    if (requirementEachLevels.empty())
        return NOTHING;
    return requirementEachLevels[std::clamp(level, 0, Count(requirementEachLevels) - 1)];
}

// This and the three getters below turn a list in the row into the keyed amounts that CanLevelUp
// compares with the character. Each call builds a new result, so a caller may change it freely.
AttributeAmounts BaseSkill::GetRequireAttributeAmounts(int level) const {
    AttributeAmounts amounts;
    GameDataHelpers::CombineAttributes(RequirementAfter(level).attributeAmounts, amounts);
    return amounts;
}

SkillLevels BaseSkill::GetRequireSkillLevels(int level) const {
    SkillLevels levels;
    GameDataHelpers::CombineSkills(RequirementAfter(level).skillLevels, levels);
    return levels;
}

CurrencyAmounts BaseSkill::GetRequireCurrencyAmounts(int level) const {
    CurrencyAmounts amounts;
    GameDataHelpers::CombineCurrencies(RequirementAfter(level).currencyAmounts, amounts);
    return amounts;
}

ItemAmounts BaseSkill::GetRequireItemAmounts(int level) const {
    ItemAmounts amounts;
    GameDataHelpers::CombineItems(RequirementAfter(level).itemAmounts, amounts);
    return amounts;
}

bool BaseSkill::CanLevelUp(const IPlayerCharacterData* character, int level, UITextKeys& gameMessage,
                           bool checkSkillPoint, bool checkGold) const {
    using enum UITextKeys;
    const BaseCharacter* characterClass = character ? GetDatabase(*character) : nullptr;
    // A skill that the character's class does not list cannot be raised, whatever the character
    // can pay. The cast is there because the map's keys are non-const pointers; the skill itself
    // is not changed.
    if (!characterClass || !characterClass->CacheSkillLevels().contains(const_cast<BaseSkill*>(this)))
        return Refuse(gameMessage, UI_ERROR_INVALID_CHARACTER_DATA);
    if (IsDisallowToLevelUp(level))
        return Refuse(gameMessage, UI_ERROR_DISALLOW_SKILL_LEVEL_UP);
    if (character->Level() < GetRequireCharacterLevel(level))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_LEVEL);
    // The levels given by the class use up part of the limit. With a maxLevel of 5 and 2 from the
    // class, a learned level of 2 may still rise, and 3 is refused. A maxLevel below 1 skips the
    // check.
    if (maxLevel >= 1 && level >= maxLevel - LevelIn(characterClass->CacheSkillLevels()))
        return Refuse(gameMessage, UI_ERROR_SKILL_REACHED_MAX_LEVEL);
    if (checkSkillPoint && character->SkillPoint() < GetRequireCharacterSkillPoint(level))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_SKILL_POINT);
    if (checkGold && character->Gold() < GetRequireCharacterGold(level))
        return Refuse(gameMessage, UI_ERROR_NOT_ENOUGH_GOLD);

    SkillLevels skills;
    AttributeAmounts attributes;
    CurrencyAmounts currencies;
    ItemAmounts items;
    // The first check that fails ends the chain, so its message is the one the player gets. The
    // skill check must stay ahead of the attribute check, which receives the `skills` that the
    // former was given to fill.
    return HasEnoughSkillLevels(*character, GetRequireSkillLevels(level), false, gameMessage, skills) &&
           HasEnoughAttributeAmounts(*character, GetRequireAttributeAmounts(level), false, false, skills, gameMessage,
                                     attributes) &&
           HasEnoughCurrencyAmounts(*character, GetRequireCurrencyAmounts(level), gameMessage, currencies) &&
           HasEnoughNonEquipItemAmounts(*character, GetRequireItemAmounts(level), gameMessage, items);
}

// Builds a new set at each call and keeps nothing, as do the two below. Code that needs the set
// more than once should hold it in a local, as CheckEquipment does.
OrderedSet<WeaponType*> BaseSkill::CacheAvailableWeapons() const {
    return DistinctTypes(availableWeapons);
}

OrderedSet<ArmorType*> BaseSkill::CacheAvailableArmors() const {
    return DistinctTypes(availableArmors);
}

OrderedSet<VehicleType*> BaseSkill::CacheAvailableVehicles() const {
    return DistinctTypes(availableVehicles);
}

std::string BaseSkill::AvailableWeaponsText() const {
    return JoinTitles(CacheAvailableWeapons());
}

std::string BaseSkill::AvailableArmorsText() const {
    return JoinTitles(CacheAvailableArmors());
}

std::string BaseSkill::AvailableVehiclesText() const {
    return JoinTitles(CacheAvailableVehicles());
}

// Reads the cached skills, not just the learned ones, so a level from another source is enough to
// pass the check in CanPlayerUse.
bool BaseSkill::IsAvailable(const ICharacterData& character) const {
    return LevelIn(GetCaches(character).Skills()) > 0;
}

// Adds up the base damage, shares of the weapon's damage, the additional damage and, if the skill
// asks for it, the user's damage bonuses. A kind that overrides these parts must also return true
// from IsAttack, or they are never asked for.
DamageAmounts BaseSkill::GetAttackDamages(const ICharacterData& skillUser, int skillLevel, bool isLeftHand) const {
    using GameDataHelpers::CombineDamages;
    DamageAmounts damages;
    if (!IsAttack())
        return damages;
    CombineDamages(damages, GetBaseAttackDamageAmount(skillUser, skillLevel, isLeftHand));
    for (const auto& [element, rate] : GetAttackWeaponDamageInflictions(skillUser, skillLevel)) {
        // Only the amount of the weapon's damage is used, and it is dealt as the element of the
        // infliction. A weapon damage of 40 with a rate of 0.5 adds 20 of that element.
        if (element)
            CombineDamages(damages, ElementDamage(element, GetWeaponDamages(skillUser, isLeftHand).second * rate));
    }
    CombineDamages(damages, GetAttackAdditionalDamageAmounts(skillUser, skillLevel));
    if (IsIncreaseAttackDamageAmountsWithBuffs(skillUser, skillLevel))
        CombineDamages(damages, GetCaches(skillUser).IncreaseDamages());
    return damages;
}

void BaseSkill::PrepareRelatesData() {
    BaseGameData::PrepareRelatesData();
    // A skill without a buff or debuff gives Buff::Empty, so all four lists can be walked without
    // asking what kind it is.
    for (const auto* effects : {&SkillCastEffect(), &DamageHitEffects(), &GetBuff().effects, &Debuff().effects})
        GameInstance::AddPoolingObjects(*effects);
    GetBuff().PrepareRelatesData();
    Debuff().PrepareRelatesData();
    // Rows that were given by hand are kept. Until this has run, a skill without rows answers
    // every level-up question from the default entry in RequirementAfter.
    if (requirementEachLevels.empty())
        MakeRequirementEachLevels();
}

} // namespace Orvane
