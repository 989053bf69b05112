/*
 * Builds the text of an equipment bonus as signed lines: stats, stat rates, attributes,
 * resistances, damage, armor and skills, in that order. Parts that are zero leave no line, so an
 * empty bonus gives an empty text.
 */
#include "gamedata/characters/Attribute.h"
#include "gamedata/skills/BaseSkill.h"
#include "ui/character/stats/UIBaseEquipmentBonus.h"

namespace Orvane {

std::string EquipmentBonusFormats::BonusText(const Component& view, const EquipmentBonus& bonus) const {
    using namespace AmountTexts;
    std::string text = StatsText(view, bonus.stats, false, true);
    // Rates go through a second pass with their own format keys. The check for empty text avoids
    // appending a line with nothing in it.
    if (const std::string rates = StatsText(view, bonus.statsRate, true, true); !rates.empty())
        AppendLine(text, rates);
    for (const AttributeAmount& entry : bonus.attributes) {
        // The pointer is tested before its title is read, so an entry with no attribute set is
        // skipped.
        if (entry.attribute && entry.amount != 0)
            AppendLine(text, formatKeyAttributeAmount.Format(entry.attribute->Title(), Whole(entry.amount, true)));
    }
    for (const AttributeAmount& entry : bonus.attributesRate) {
        if (entry.attribute && entry.amount != 0)
            AppendLine(text,
                       formatKeyAttributeAmountRate.Format(entry.attribute->Title(), Percent(entry.amount, true)));
    }
    for (const ResistanceAmount& entry : bonus.resistances) {
        if (entry.amount != 0)
            AppendLine(
                text, formatKeyResistanceAmount.Format(ElementTitle(entry.damageElement), Percent(entry.amount, true)));
    }
    for (const DamageAmount& entry : bonus.damages) {
        // One end of the range is enough: 0 to 5 still gets its line, and only 0 to 0 is dropped.
        if (entry.amount.min != 0 || entry.amount.max != 0)
            AppendLine(text, Damage(formatKeyDamageAmount, entry.damageElement, entry.amount, true));
    }
    for (const ArmorAmount& entry : bonus.armors) {
        if (entry.amount != 0)
            AppendLine(text, formatKeyArmorAmount.Format(ElementTitle(entry.damageElement), Whole(entry.amount, true)));
    }
    for (const SkillLevel& entry : bonus.skills) {
        if (entry.skill && entry.level != 0)
            AppendLine(text, formatKeySkillLevel.Format(entry.skill->Title(), Whole(entry.level, true)));
    }
    return text;
}

} // namespace Orvane
