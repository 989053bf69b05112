#pragma once

#include "engine/base/Math.h"
#include "records/caches/CharacterTotals.h"
#include "records/entries/CharacterItem.h"

#include <bitset>

namespace Orvane {

class CalculatedBuff;

/// Everything that follows from a character's record: totals, limits, what its buffs forbid, the weapons it acts with.
///
/// It lives inside its character. Marking it costs a flag; the next GetCaches rebuilds it.
class CharacterDataCache {
public:
    bool IsRecaching() const { return _isRecaching; }
    CharacterDataCache& MarkToMakeCaches();
    /// Rebuilds it if it is marked.
    CharacterDataCache& MakeCache(const ICharacterData& character);

    const CharacterStats& Stats() const { return _totals.stats; }
    const AttributeAmounts& Attributes() const { return _totals.attributes; }
    const SkillLevels& Skills() const { return _totals.skills; }
    const ElementAmounts& Resistances() const { return _totals.resistances; }
    const ElementAmounts& Armors() const { return _totals.armors; }
    const DamageAmounts& IncreaseDamages() const { return _totals.damages; }
    const EquipmentSetCounts& EquipmentSets() const { return _totals.equipmentSets; }

    // One total, by the data id or the id of its definition. Zero when the character has none.
    float GetAttribute(int32_t dataId) const;
    float GetAttribute(std::string_view id) const;
    int32_t GetSkill(int32_t dataId) const;
    int32_t GetSkill(std::string_view id) const;
    float GetResistance(int32_t dataId) const;
    float GetResistance(std::string_view id) const;
    float GetArmor(int32_t dataId) const;
    float GetArmor(std::string_view id) const;
    MinMaxFloat GetIncreaseDamage(int32_t dataId) const;
    MinMaxFloat GetIncreaseDamage(std::string_view id) const;
    int32_t GetEquipmentSet(int32_t dataId) const;
    int32_t GetEquipmentSet(std::string_view id) const;

    int32_t MaxHp() const { return Engine::Math::ToInt(Stats().hp); }
    int32_t MaxMp() const { return Engine::Math::ToInt(Stats().mp); }
    int32_t MaxStamina() const { return Engine::Math::ToInt(Stats().stamina); }
    int32_t MaxFood() const { return Engine::Math::ToInt(Stats().food); }
    int32_t MaxWater() const { return Engine::Math::ToInt(Stats().water); }
    float AtkSpeed() const { return Stats().atkSpeed; }
    float MoveSpeed() const { return Stats().moveSpeed; }
    /// The speed of the bare definition, at which its animations play at their own pace.
    float BaseMoveSpeed() const { return _baseMoveSpeed; }
    int32_t BattlePoints() const { return _battlePoints; }

    float TotalItemWeight() const { return _totalItemWeight; }
    int32_t TotalItemSlot() const { return _totalItemSlot; }
    float LimitItemWeight() const { return _limitItemWeight; }
    int32_t LimitItemSlot() const { return _limitItemSlot; }
    /// Beyond the weight limit or the slot limit, where the game has them.
    bool IsOverweight() const { return _isOverweight; }

    bool DisallowMove() const { return _ailments[DISALLOW_MOVE]; }
    bool DisallowSprint() const { return _ailments[DISALLOW_SPRINT]; }
    bool DisallowWalk() const { return _ailments[DISALLOW_WALK]; }
    bool DisallowJump() const { return _ailments[DISALLOW_JUMP]; }
    bool DisallowCrouch() const { return _ailments[DISALLOW_CROUCH]; }
    bool DisallowCrawl() const { return _ailments[DISALLOW_CRAWL]; }
    bool DisallowAttack() const { return _ailments[DISALLOW_ATTACK]; }
    bool DisallowUseSkill() const { return _ailments[DISALLOW_USE_SKILL]; }
    bool DisallowUseItem() const { return _ailments[DISALLOW_USE_ITEM]; }
    bool FreezeAnimation() const { return _ailments[FREEZE_ANIMATION]; }
    bool IsHide() const { return _ailments[IS_HIDE]; }
    bool MuteFootstepSound() const { return _ailments[MUTE_FOOTSTEP_SOUND]; }

    // Whether some buff may fall off at the event. Whoever has rolled the chances clears the flag, until the next
    // rebuild.
    bool HavingChanceToRemoveBuffWhenAttack() const { return _ailments[REMOVED_WHEN_ATTACK]; }
    bool HavingChanceToRemoveBuffWhenAttacked() const { return _ailments[REMOVED_WHEN_ATTACKED]; }
    bool HavingChanceToRemoveBuffWhenUseSkill() const { return _ailments[REMOVED_WHEN_USE_SKILL]; }
    bool HavingChanceToRemoveBuffWhenUseItem() const { return _ailments[REMOVED_WHEN_USE_ITEM]; }
    bool HavingChanceToRemoveBuffWhenPickupItem() const { return _ailments[REMOVED_WHEN_PICKUP_ITEM]; }
    void ClearChanceToRemoveBuffWhenAttack() { _ailments.reset(REMOVED_WHEN_ATTACK); }
    void ClearChanceToRemoveBuffWhenAttacked() { _ailments.reset(REMOVED_WHEN_ATTACKED); }
    void ClearChanceToRemoveBuffWhenUseSkill() { _ailments.reset(REMOVED_WHEN_USE_SKILL); }
    void ClearChanceToRemoveBuffWhenUseItem() { _ailments.reset(REMOVED_WHEN_USE_ITEM); }
    void ClearChanceToRemoveBuffWhenPickupItem() { _ailments.reset(REMOVED_WHEN_PICKUP_ITEM); }

    /// The game's default weapon when the hand holds no other.
    const CharacterItemPtr& RightHandItem() const { return _rightHandItem; }
    const CharacterItemPtr& LeftHandItem() const { return _leftHandItem; }
    bool IsRightHandItemAvailable() const { return _rightHandItem != nullptr; }
    bool IsLeftHandItemAvailable() const { return _isLeftHandItemAvailable; }
    /// The weapon of the hand asked for. Without one in the left, it is the right's, and `isLeftHand` is cleared.
    CharacterItemPtr GetAvailableWeapon(bool& isLeftHand) const;

private:
    enum Ailment {
        DISALLOW_MOVE,
        DISALLOW_SPRINT,
        DISALLOW_WALK,
        DISALLOW_JUMP,
        DISALLOW_CROUCH,
        DISALLOW_CRAWL,
        DISALLOW_ATTACK,
        DISALLOW_USE_SKILL,
        DISALLOW_USE_ITEM,
        FREEZE_ANIMATION,
        IS_HIDE,
        MUTE_FOOTSTEP_SOUND,
        REMOVED_WHEN_ATTACK,
        REMOVED_WHEN_ATTACKED,
        REMOVED_WHEN_USE_SKILL,
        REMOVED_WHEN_USE_ITEM,
        REMOVED_WHEN_PICKUP_ITEM,
        AILMENT_COUNT,
    };

    void MakeLimits(const ICharacterData& character);
    void MakeAilments(const ICharacterData& character);
    void UpdateAppliedAilments(const CalculatedBuff& buff);
    bool AllAilmentsWereApplied() const { return _ailments.all(); }
    int32_t SumBattlePoints(const ICharacterData& character) const;
    void MakeHands(const ICharacterData& character);

    bool _isRecaching = true;
    CharacterTotals _totals;
    float _baseMoveSpeed = 0;
    int32_t _battlePoints = 0;
    float _totalItemWeight = 0;
    int32_t _totalItemSlot = 0;
    float _limitItemWeight = 0;
    int32_t _limitItemSlot = 0;
    bool _isOverweight = false;
    std::bitset<AILMENT_COUNT> _ailments;
    CharacterItemPtr _rightHandItem;
    CharacterItemPtr _leftHandItem;
    bool _isLeftHandItemAvailable = false;
};

inline namespace CharacterDataCacheManager {

/// The character's derived values, rebuilt first if they are stale.
CharacterDataCache& GetCaches(const ICharacterData& character);
/// Makes them stale.
CharacterDataCache& MarkToMakeCaches(const ICharacterData& character);
/// Forgets them, and the weapons that they hold on to.
void RemoveCaches(const ICharacterData& character);

} // namespace CharacterDataCacheManager
} // namespace Orvane
