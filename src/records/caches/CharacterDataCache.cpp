/*
 * Works out a character's derived values on demand and keeps them until they are marked stale.
 * GetCaches leads to MakeCache, which returns at once unless the flag is up; otherwise it collects
 * the totals first, then the limits, ailments, hands and battle points that build on them. Marking
 * is cheap and does no work itself. The getters by id read what is stored and refresh nothing, so
 * callers should reach them through GetCaches.
 */
#include "records/caches/CharacterDataCache.h"

#include "combat/rules/BaseGameplayRule.h"
#include "core/GenericUtils.h"
#include "entities/IVehicleEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/characters/Attribute.h"
#include "gamedata/characters/BaseCharacter.h"
#include "gamedata/damage/DamageElement.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "gamedata/skills/BaseSkill.h"
#include "network/actions/ClientGenericActions.h"
#include "records/IPlayerCharacterData.h"
#include "records/rules/CharacterLayers.h"
#include "records/rules/CharacterLookups.h"

namespace Orvane {

CharacterDataCache& CharacterDataCache::MarkToMakeCaches() {
    _isRecaching = true;
    return *this;
}

CharacterDataCache& CharacterDataCache::MakeCache(const ICharacterData& character) {
    // The flag goes down before the work starts. If a step below asks for the same character's
    // caches, it gets them as they stand and does not recurse without end; a mark made during the
    // work survives for the next read.
    if (!std::exchange(_isRecaching, false))
        return *this;
    GetAllStats(character, _totals);
    // Without a definition, the former base speed stays.
    if (const BaseCharacter* definition = GetDatabase(character))
        _baseMoveSpeed = definition->Stats().baseStats.moveSpeed;
    MakeLimits(character);
    MakeAilments(character);
    MakeHands(character);

    // The new sum is worked out before exchange stores it and gives back the old one. Going from
    // 120 to 150 reports 30.
    const int32_t oldBattlePoints = std::exchange(_battlePoints, SumBattlePoints(character));
    // Only the character being played is reported, and only on a real change. The difference is
    // taken in double, where two 32-bit values cannot overflow.
    if (_battlePoints != oldBattlePoints && &character == GameInstance::PlayingCharacter())
        ClientGenericActions::NotifyBattlePointsChanged(
            Math::ToInt(static_cast<double>(_battlePoints) - oldBattlePoints));
    return *this;
}

void CharacterDataCache::MakeLimits(const ICharacterData& character) {
    const GameInstance& game = *GameInstance::Singleton();
    BaseGameplayRule& rule = *game.GameplayRule();
    _totalItemWeight = rule.GetTotalWeight(character, Stats());
    _totalItemSlot = rule.GetTotalSlot(character, Stats());
    _limitItemWeight = rule.GetLimitWeight(character, Stats());
    _limitItemSlot = rule.GetLimitSlot(character, Stats());
    // Covers slots as well as weight, each only when the game limits it. Being exactly at the
    // limit is allowed: with a limit of 20 slots, 20 is fine and 21 is over.
    _isOverweight = (game.IsLimitInventorySlot() && _totalItemSlot > _limitItemSlot) ||
                    (game.IsLimitInventoryWeight() && _totalItemWeight > _limitItemWeight);
}

void CharacterDataCache::MakeAilments(const ICharacterData& character) {
    // The sources below only add flags, so without this an ailment would outlast the buff that
    // brought it. It also means that their order does not matter.
    _ailments.reset();
    if (const IVehicleEntity* vehicle = character.PassengingVehicleEntity())
        UpdateAppliedAilments(vehicle->GetBuff());
    for (const CharacterBuffPtr& buff : character.Buffs())
        UpdateAppliedAilments(buff->GetBuff());
    for (const CharacterSummonPtr& summon : character.Summons())
        UpdateAppliedAilments(summon->GetBuff());
    // Only passive buff skills count here. Once all ailments are set, no more CalculatedBuff
    // objects are built.
    for (const auto& [skill, level] : Skills()) {
        // Every skill of the class is listed, at level 0 until it has been learned.
        if (!AllAilmentsWereApplied() && level > 0 && !skill->IsActive() && skill->IsBuff())
            UpdateAppliedAilments(CalculatedBuff(skill->GetBuff(), level));
    }
}

void CharacterDataCache::UpdateAppliedAilments(const CalculatedBuff& buff) {
    // A false condition leaves the flag as it is, so one buff cannot lift what another has
    // imposed.
    const auto apply = [this](Ailment ailment, bool applies) {
        if (applies)
            _ailments.set(ailment);
    };
    const Buff& definition = buff.GetBuff();
    switch (definition.ailment) {
    case AilmentPresets::Freeze:
    case AilmentPresets::Stun:
        // Relies on the order of the enumerators: whatever lies between these two is forbidden by
        // both presets, including a flag added there later.
        for (int ailment = DISALLOW_MOVE; ailment <= DISALLOW_USE_ITEM; ++ailment)
            _ailments.set(ailment);
        apply(FREEZE_ANIMATION, definition.ailment == AilmentPresets::Freeze);
        break;
    case AilmentPresets::Mute:
        _ailments.set(DISALLOW_USE_SKILL);
        break;
    // Only a buff without one of the presets above is judged by its own disallow settings.
    default:
        apply(DISALLOW_MOVE, definition.disallowMove);
        apply(DISALLOW_SPRINT, definition.disallowSprint);
        apply(DISALLOW_WALK, definition.disallowWalk);
        apply(DISALLOW_JUMP, definition.disallowJump);
        apply(DISALLOW_CROUCH, definition.disallowCrouch);
        apply(DISALLOW_CRAWL, definition.disallowCrawl);
        apply(DISALLOW_ATTACK, definition.disallowAttack);
        apply(DISALLOW_USE_SKILL, definition.disallowUseSkill);
        apply(DISALLOW_USE_ITEM, definition.disallowUseItem);
        apply(FREEZE_ANIMATION, definition.freezeAnimation);
    }
    apply(IS_HIDE, definition.isHide);
    apply(MUTE_FOOTSTEP_SOUND, definition.muteFootstepSound);
    // Any chance above zero sets the flag, 0.05 as well as 1. These and the two before them apply
    // whatever the preset.
    apply(REMOVED_WHEN_ATTACK, buff.GetRemoveBuffWhenAttackChance() > 0);
    apply(REMOVED_WHEN_ATTACKED, buff.GetRemoveBuffWhenAttackedChance() > 0);
    apply(REMOVED_WHEN_USE_SKILL, buff.GetRemoveBuffWhenUseSkillChance() > 0);
    apply(REMOVED_WHEN_USE_ITEM, buff.GetRemoveBuffWhenUseItemChance() > 0);
    apply(REMOVED_WHEN_PICKUP_ITEM, buff.GetRemoveBuffWhenPickupItemChance() > 0);
}

int32_t CharacterDataCache::SumBattlePoints(const ICharacterData& character) const {
    float sum = 0;
    for (const auto& [attribute, amount] : Attributes())
        sum += amount * attribute->battlePointScore;
    for (const auto& [skill, level] : Skills())
        sum += skill->battlePointScore * static_cast<float>(level);
    for (const auto& [element, amount] : Resistances())
        sum += amount * element->resistanceBattlePointScore;
    for (const auto& [element, amount] : Armors())
        sum += amount * element->armorBattlePointScore;
    // Scores the middle of the range: 10 to 20 with a score of 2 gives (10 + 20) * 2 * 0.5 = 30.
    for (const auto& [element, damage] : IncreaseDamages())
        sum += (damage.min + damage.max) * element->damageBattlePointScore * 0.5f;
    // Only the set in use counts, and a missing set adds nothing.
    if (const EquipWeaponsPtr& weapons = character.FindEquipWeapons()) {
        for (const CharacterItemPtr& hand : {weapons->rightHand, weapons->leftHand}) {
            if (NotEmptySlot(hand))
                sum += hand->GetWeaponDamageBattlePoints();
        }
    }
    // Rounded up once, at the end: 3.2 and 4.1 make 7.3 and so 8, where rounding each part would
    // make 9.
    return Math::CeilToInt(sum + GameInstance::Singleton()->GameplayRule()->GetBattlePointFromCharacterStats(Stats()));
}

void CharacterDataCache::MakeHands(const ICharacterData& character) {
    const EquipWeaponsPtr& weapons = character.FindEquipWeapons();
    // The right hand falls back to a newly made default weapon. The set may be null here, and is
    // dereferenced only once a weapon was found in it.
    _rightHandItem = GetRightHandWeaponItem(weapons)
                         ? weapons->rightHand
                         : CharacterItem::Create(GameInstance::Singleton()->DefaultWeaponItem()->DataId());
    _isLeftHandItemAvailable = GetLeftHandWeaponItem(weapons) != nullptr;
    // Otherwise the former item stays, so read it only when _isLeftHandItemAvailable is true.
    if (_isLeftHandItemAvailable)
        _leftHandItem = weapons->leftHand;
}

CharacterItemPtr CharacterDataCache::GetAvailableWeapon(bool& isLeftHand) const {
    // The flag is both question and answer: asking for the left hand without a weapon there gives
    // the right-hand item and sets the flag to false.
    isLeftHand = isLeftHand && _isLeftHandItemAvailable;
    return isLeftHand ? _leftHandItem : _rightHandItem;
}

float CharacterDataCache::GetAttribute(int32_t dataId) const {
    // The inner lookup turns the id into its definition, the outer one finds that definition's
    // total.
    return ValueOr(Attributes(), ValueOr(GameInstance::Attributes, dataId));
}

float CharacterDataCache::GetAttribute(std::string_view id) const {
    // Text ids are hashed into the numeric id, then take the same path.
    return GetAttribute(GenericUtils::GenerateHashId(id));
}

int32_t CharacterDataCache::GetSkill(int32_t dataId) const {
    return ValueOr(Skills(), ValueOr(GameInstance::Skills, dataId));
}

int32_t CharacterDataCache::GetSkill(std::string_view id) const {
    return GetSkill(GenericUtils::GenerateHashId(id));
}

float CharacterDataCache::GetResistance(int32_t dataId) const {
    return ValueOr(Resistances(), ValueOr(GameInstance::DamageElements, dataId));
}

float CharacterDataCache::GetResistance(std::string_view id) const {
    return GetResistance(GenericUtils::GenerateHashId(id));
}

float CharacterDataCache::GetArmor(int32_t dataId) const {
    // Armor, resistance and increased damage are all keyed by damage element.
    return ValueOr(Armors(), ValueOr(GameInstance::DamageElements, dataId));
}

float CharacterDataCache::GetArmor(std::string_view id) const {
    return GetArmor(GenericUtils::GenerateHashId(id));
}

MinMaxFloat CharacterDataCache::GetIncreaseDamage(int32_t dataId) const {
    return ValueOr(IncreaseDamages(), ValueOr(GameInstance::DamageElements, dataId));
}

MinMaxFloat CharacterDataCache::GetIncreaseDamage(std::string_view id) const {
    return GetIncreaseDamage(GenericUtils::GenerateHashId(id));
}

int32_t CharacterDataCache::GetEquipmentSet(int32_t dataId) const {
    return ValueOr(EquipmentSets(), ValueOr(GameInstance::EquipmentSets, dataId));
}

int32_t CharacterDataCache::GetEquipmentSet(std::string_view id) const {
    return GetEquipmentSet(GenericUtils::GenerateHashId(id));
}

// Inline, so callers may name these functions with or without the namespace.
inline namespace CharacterDataCacheManager {

// The reference is to the character's own cache, so a later rebuild changes the values seen
// through it.
CharacterDataCache& GetCaches(const ICharacterData& character) {
    return character.CacheStorage().MakeCache(character);
}

CharacterDataCache& MarkToMakeCaches(const ICharacterData& character) {
    return character.CacheStorage().MarkToMakeCaches();
}

void RemoveCaches(const ICharacterData& character) {
    // Puts a blank cache in the same place. The old battle points go too, so the next rebuild
    // compares with a new cache's starting value.
    character.CacheStorage() = {};
}

} // namespace CharacterDataCacheManager
} // namespace Orvane
