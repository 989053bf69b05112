/*
 * Declares the panel for a buff at a given level, along with the small record that feeds it.
 * Setting that record as data leads to UpdateData(), which refreshes labels, nested lists and
 * restriction objects through three private steps. The widgets are references for a layout to fill
 * in.
 */
#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "gamedata/buffs/Buff.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

// Names are enough for the references below. Code that calls into these views has to include their
// own headers, as the source file does.
class UIArmorAmounts;
class UIAttributeAmounts;
class UICharacterStats;
class UIDamageElementAmounts;
class UIResistanceAmounts;

/// A buff's definition at a level.
struct UIBuffData {
    /// Game data, which outlives every view. Never null.
    const Buff* buff = &Buff::Empty;
    int32_t targetLevel = 0;

    // Leaves the pointer at the empty buff, so a view with default data can be read like any
    // other.
    UIBuffData() = default;
    // Keeps the address of the definition and copies nothing, so never pass a temporary or a buff
    // that may go away before the view's data is replaced.
    UIBuffData(const Buff& definition, int32_t level) : buff(&definition), targetLevel(level) {}
};

/// Describes what a buff does, leaving out whatever it does not touch.
class UIBuff : public UISelectionEntry<UIBuffData> {
public:
    UILocaleKeySetting formatKeyDuration = UIFormatKeys::UI_FORMAT_BUFF_DURATION;
    UILocaleKeySetting formatKeyRecoveryHp = UIFormatKeys::UI_FORMAT_BUFF_RECOVERY_HP;
    UILocaleKeySetting formatKeyRecoveryMp = UIFormatKeys::UI_FORMAT_BUFF_RECOVERY_MP;
    UILocaleKeySetting formatKeyRecoveryStamina = UIFormatKeys::UI_FORMAT_BUFF_RECOVERY_STAMINA;
    UILocaleKeySetting formatKeyRecoveryFood = UIFormatKeys::UI_FORMAT_BUFF_RECOVERY_FOOD;
    UILocaleKeySetting formatKeyRecoveryWater = UIFormatKeys::UI_FORMAT_BUFF_RECOVERY_WATER;
    Ref<TextWrapper> uiTextDuration;
    Ref<TextWrapper> uiTextRecoveryHp;
    Ref<TextWrapper> uiTextRecoveryMp;
    Ref<TextWrapper> uiTextRecoveryStamina;
    Ref<TextWrapper> uiTextRecoveryFood;
    Ref<TextWrapper> uiTextRecoveryWater;
    Ref<UICharacterStats> uiBuffStats;
    // The same class as uiBuffStats, but filled with rates; the source file tells them apart by
    // the display type it passes.
    Ref<UICharacterStats> uiBuffStatsRate;
    Ref<UIAttributeAmounts> uiBuffAttributes;
    Ref<UIAttributeAmounts> uiBuffAttributesRate;
    Ref<UIResistanceAmounts> uiBuffResistances;
    Ref<UIArmorAmounts> uiBuffArmors;
    Ref<UIDamageElementAmounts> uiBuffDamages;
    Ref<UIDamageElementAmounts> uiDamageOverTimes;
    // This object and those after it are active while the buff forbids the action they are named
    // for.
    Ref<SceneObject> disallowMoveObject;
    Ref<SceneObject> disallowSprintObject;
    Ref<SceneObject> disallowWalkObject;
    Ref<SceneObject> disallowJumpObject;
    Ref<SceneObject> disallowCrouchObject;
    Ref<SceneObject> disallowCrawlObject;
    Ref<SceneObject> disallowAttackObject;
    Ref<SceneObject> disallowUseSkillObject;
    Ref<SceneObject> disallowUseItemObject;

    static void Describe(TypeBuilder<UIBuff>& type);

    // Dereferences without a check, which rests on the pointer in UIBuffData never being null.
    const Buff& GetBuff() const { return *Data().buff; }
    int32_t Level() const { return Data().targetLevel; }

protected:
    void UpdateData() override;

private:
    void UpdateRecoveries();
    void UpdateIncreases();
    void UpdateRestrictions();
};

} // namespace Orvane
