/*
 * Turns a buff's definition and level into a panel in three passes: recoveries as labels,
 * increases as nested lists, and restrictions as objects switched on or off. Each pass reads the
 * buff and level from Data() and computes its values anew, so nothing is kept between updates. The
 * nested views are optional, and each is configured before it gets its amounts. Labels are hidden
 * at zero, while the nested lists are left to ShowBonus() and ShowAny().
 */
#include "ui/character/buffs/UIBuff.h"

#include "ui/character/amounts/UIArmorAmounts.h"
#include "ui/character/amounts/UIAttributeAmounts.h"
#include "ui/character/amounts/UIDamageElementAmounts.h"
#include "ui/character/amounts/UIResistanceAmounts.h"
#include "ui/character/stats/UICharacterStats.h"

namespace Orvane {

void UIBuff::Describe(TypeBuilder<UIBuff>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyDuration", &UIBuff::formatKeyDuration);
    type.Field("formatKeyRecoveryHp", &UIBuff::formatKeyRecoveryHp);
    type.Field("formatKeyRecoveryMp", &UIBuff::formatKeyRecoveryMp);
    type.Field("formatKeyRecoveryStamina", &UIBuff::formatKeyRecoveryStamina);
    type.Field("formatKeyRecoveryFood", &UIBuff::formatKeyRecoveryFood);
    type.Field("formatKeyRecoveryWater", &UIBuff::formatKeyRecoveryWater);
    type.Field("uiTextDuration", &UIBuff::uiTextDuration);
    type.Field("uiTextRecoveryHp", &UIBuff::uiTextRecoveryHp);
    type.Field("uiTextRecoveryMp", &UIBuff::uiTextRecoveryMp);
    type.Field("uiTextRecoveryStamina", &UIBuff::uiTextRecoveryStamina);
    type.Field("uiTextRecoveryFood", &UIBuff::uiTextRecoveryFood);
    type.Field("uiTextRecoveryWater", &UIBuff::uiTextRecoveryWater);
    type.Field("uiBuffStats", &UIBuff::uiBuffStats);
    type.Field("uiBuffStatsRate", &UIBuff::uiBuffStatsRate);
    type.Field("uiBuffAttributes", &UIBuff::uiBuffAttributes);
    type.Field("uiBuffAttributesRate", &UIBuff::uiBuffAttributesRate);
    type.Field("uiBuffResistances", &UIBuff::uiBuffResistances);
    type.Field("uiBuffArmors", &UIBuff::uiBuffArmors);
    type.Field("uiBuffDamages", &UIBuff::uiBuffDamages);
    type.Field("uiDamageOverTimes", &UIBuff::uiDamageOverTimes);
    type.Field("disallowMoveObject", &UIBuff::disallowMoveObject);
    type.Field("disallowSprintObject", &UIBuff::disallowSprintObject);
    type.Field("disallowWalkObject", &UIBuff::disallowWalkObject);
    type.Field("disallowJumpObject", &UIBuff::disallowJumpObject);
    type.Field("disallowCrouchObject", &UIBuff::disallowCrouchObject);
    type.Field("disallowCrawlObject", &UIBuff::disallowCrawlObject);
    type.Field("disallowAttackObject", &UIBuff::disallowAttackObject);
    type.Field("disallowUseSkillObject", &UIBuff::disallowUseSkillObject);
    type.Field("disallowUseItemObject", &UIBuff::disallowUseItemObject);
}

// The three passes write to separate widgets and share only the data they read, so none depends on
// another having run.
void UIBuff::UpdateData() {
    UpdateRecoveries();
    UpdateIncreases();
    UpdateRestrictions();
}

void UIBuff::UpdateRecoveries() {
    const Buff& buff = GetBuff();
    const float duration = GetDuration(buff, Level());
    // The test is on the exact float, so a duration of 0.4 still shows the label, with whatever
    // whole number the text makes of it. The text is formatted even when the label is to be
    // hidden.
    ShowText(uiTextDuration, duration != 0, formatKeyDuration.Format(AmountTexts::Whole(duration)));
    const auto show = [](TextWrapper* label, const UILocaleKeySetting& format, int32_t amount) {
        ShowText(label, amount != 0, format.Format(AmountTexts::Whole(amount)));
    };
    // Only an exact 0 hides a recovery, so a negative amount, which drains instead, is shown as
    // well.
    show(uiTextRecoveryHp, formatKeyRecoveryHp, GetRecoveryHp(buff, Level()));
    show(uiTextRecoveryMp, formatKeyRecoveryMp, GetRecoveryMp(buff, Level()));
    show(uiTextRecoveryStamina, formatKeyRecoveryStamina, GetRecoveryStamina(buff, Level()));
    show(uiTextRecoveryFood, formatKeyRecoveryFood, GetRecoveryFood(buff, Level()));
    show(uiTextRecoveryWater, formatKeyRecoveryWater, GetRecoveryWater(buff, Level()));
}

void UIBuff::UpdateIncreases() {
    const Buff& buff = GetBuff();
    const int level = Level();
    // The display type goes in with the call, so flat stats here and rates below can use the same
    // class of view without either relying on its layout's setting.
    if (uiBuffStats)
        uiBuffStats->ShowBonus(GetIncreaseStats(buff, level), UICharacterStats::DisplayType::Simple);
    if (uiBuffStatsRate)
        uiBuffStatsRate->ShowBonus(GetIncreaseStatsRate(buff, level), UICharacterStats::DisplayType::Rate);
    if (uiBuffAttributes) {
        // Handed to the getter to be filled. A new map in each block starts empty, so amounts of
        // another kind, or of the buff shown before, cannot get into this list.
        AttributeAmounts amounts;
        // displayType and isBonus are overwritten at every update, whatever the layout says, and
        // come before ShowAny() because the lines are worded by them.
        uiBuffAttributes->displayType = UIAttributeAmounts::DisplayType::Simple;
        uiBuffAttributes->isBonus = true;
        uiBuffAttributes->ShowAny(GetIncreaseAttributes(buff, level, amounts));
    }
    if (uiBuffAttributesRate) {
        AttributeAmounts amounts;
        // Rate makes the view's Line() format percentages with its rate key. Left at Simple, these
        // fractions would read as flat attribute points.
        uiBuffAttributesRate->displayType = UIAttributeAmounts::DisplayType::Rate;
        uiBuffAttributesRate->isBonus = true;
        uiBuffAttributesRate->ShowAny(GetIncreaseAttributesRate(buff, level, amounts));
    }
    if (uiBuffResistances) {
        ElementAmounts amounts;
        // Resistances have no display type to choose, so the bonus flag is all that has to be set.
        uiBuffResistances->isBonus = true;
        uiBuffResistances->ShowAny(GetIncreaseResistances(buff, level, amounts));
    }
    if (uiBuffArmors) {
        ElementAmounts amounts;
        uiBuffArmors->isBonus = true;
        uiBuffArmors->ShowAny(GetIncreaseArmors(buff, level, amounts));
    }
    if (uiBuffDamages) {
        DamageAmounts amounts;
        uiBuffDamages->isBonus = true;
        uiBuffDamages->ShowAny(GetIncreaseDamages(buff, level, amounts));
    }
    if (uiDamageOverTimes) {
        DamageAmounts amounts;
        // These amounts are damage in their own right, not an increase of the bearer's, so they go
        // without the bonus form. The view has the same class as uiBuffDamages, so the flag is
        // cleared here and not left to the layout.
        uiDamageOverTimes->isBonus = false;
        uiDamageOverTimes->ShowAny(GetDamageOverTimes(buff, level, amounts));
    }
}

void UIBuff::UpdateRestrictions() {
    const Buff& buff = GetBuff();
    // Each object follows its flag both ways, so a buff without a restriction also switches off
    // what the buff shown before it had switched on.
    SetActive(disallowMoveObject, buff.disallowMove);
    SetActive(disallowSprintObject, buff.disallowSprint);
    SetActive(disallowWalkObject, buff.disallowWalk);
    SetActive(disallowJumpObject, buff.disallowJump);
    SetActive(disallowCrouchObject, buff.disallowCrouch);
    SetActive(disallowCrawlObject, buff.disallowCrawl);
    SetActive(disallowAttackObject, buff.disallowAttack);
    SetActive(disallowUseSkillObject, buff.disallowUseSkill);
    SetActive(disallowUseItemObject, buff.disallowUseItem);
}

} // namespace Orvane
