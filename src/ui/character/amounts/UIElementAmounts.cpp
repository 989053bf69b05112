/*
 * Implements the views that show armour, resistance, damage and inflictions by element, both as
 * lists and as single entries. The lists supply the text of one line and leave the walk over the
 * data to ShowLines; the damage list also writes a sum of its own. The single views have no pairs
 * or summary and write one label straight from Data. All of them print through AmountTexts, so an
 * element or number looks the same in a list and on its own.
 */
#include "ui/character/amounts/UIArmorAmount.h"
#include "ui/character/amounts/UIArmorAmounts.h"
#include "ui/character/amounts/UIDamageElementAmount.h"
#include "ui/character/amounts/UIDamageElementAmounts.h"
#include "ui/character/amounts/UIDamageElementInfliction.h"
#include "ui/character/amounts/UIDamageElementInflictions.h"
#include "ui/character/amounts/UIResistanceAmounts.h"

namespace Orvane {

using namespace AmountTexts;

void UIArmorAmounts::Describe(TypeBuilder<UIArmorAmounts>& type) {
    // The list template in between describes no fields, so each setting has to be named here.
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyAmount", &UIArmorAmounts::formatKeyAmount);
    type.Field("uiTextAllAmounts", &UIArmorAmounts::uiTextAllAmounts);
    type.Field("textAmounts", &UIArmorAmounts::textAmounts);
    type.Field("isBonus", &UIArmorAmounts::isBonus);
    type.Field("inactiveIfAmountZero", &UIArmorAmounts::inactiveIfAmountZero);
}

// The current amount goes unused, because armour is never shown as a requirement.
std::string UIArmorAmounts::Line(DamageElement& element, float amount, float) const {
    return formatKeyAmount.Format(element.Title(), Whole(amount, isBonus));
}

void UIResistanceAmounts::Describe(TypeBuilder<UIResistanceAmounts>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyAmount", &UIResistanceAmounts::formatKeyAmount);
    type.Field("uiTextAllAmounts", &UIResistanceAmounts::uiTextAllAmounts);
    type.Field("textAmounts", &UIResistanceAmounts::textAmounts);
    type.Field("isBonus", &UIResistanceAmounts::isBonus);
}

std::string UIResistanceAmounts::Line(DamageElement& element, float amount, float) const {
    // Resistance is a fraction: 0.25 is printed as "25.00", whereas armour is printed as a whole
    // number.
    return formatKeyAmount.Format(element.Title(), Percent(amount, isBonus));
}

void UIDamageElementAmounts::Describe(TypeBuilder<UIDamageElementAmounts>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyDamage", &UIDamageElementAmounts::formatKeyDamage);
    type.Field("formatKeySumDamage", &UIDamageElementAmounts::formatKeySumDamage);
    type.Field("uiTextAllDamages", &UIDamageElementAmounts::uiTextAllDamages);
    type.Field("uiTextSumDamage", &UIDamageElementAmounts::uiTextSumDamage);
    type.Field("textDamages", &UIDamageElementAmounts::textDamages);
    type.Field("isBonus", &UIDamageElementAmounts::isBonus);
    type.Field("inactiveIfAmountZero", &UIDamageElementAmounts::inactiveIfAmountZero);
}

void UIDamageElementAmounts::UpdateData() {
    // Written before anything else, so that empty data leaves zeros here and not the sum of the
    // data before.
    SetText(uiTextSumDamage, formatKeySumDamage.Format(Whole(0, isBonus), Whole(0)));
    // Must also run for empty data, since it resets the pairs and switches off the summary.
    ShowLines(CacheTextDamages(), uiTextAllDamages);
    if (Data().empty())
        return;
    MinMaxFloat sum;
    // The ends are added separately: 5 to 10 and 3 to 4 give 8 to 14. An entry with a null element
    // counts here, though ShowLines gives it no line.
    for (const auto& [element, amount] : Data())
        sum = sum + amount;
    // As in a single damage line, only the lower end carries the sign of a bonus.
    SetText(uiTextSumDamage, formatKeySumDamage.Format(Whole(sum.min, isBonus), Whole(sum.max)));
}

std::string UIDamageElementAmounts::Line(DamageElement& element, MinMaxFloat amount, MinMaxFloat) const {
    return Damage(formatKeyDamage, &element, amount, isBonus);
}

std::optional<bool> UIDamageElementAmounts::ShowsRoot(MinMaxFloat amount) const {
    // With the setting on, a range of 0 to 5 hides its root, yet it still gets a line in the
    // summary, which leaves out only a range that is zero at both ends.
    return !inactiveIfAmountZero || (amount.min != 0 && amount.max != 0);
}

void UIDamageElementInflictions::Describe(TypeBuilder<UIDamageElementInflictions>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyInfliction", &UIDamageElementInflictions::formatKeyInfliction);
    type.Field("formatKeyInflictionAsElemental", &UIDamageElementInflictions::formatKeyInflictionAsElemental);
    type.Field("uiTextAllInflictions", &UIDamageElementInflictions::uiTextAllInflictions);
    type.Field("textInflictions", &UIDamageElementInflictions::textInflictions);
    type.Field("inactiveIfAmountZero", &UIDamageElementInflictions::inactiveIfAmountZero);
}

std::string UIDamageElementInflictions::Line(DamageElement& element, float rate, float) const {
    // For the default element this picks the plain format, so its line holds the percentage
    // without a title.
    return Infliction(formatKeyInfliction, formatKeyInflictionAsElemental, &element, rate);
}

void UIArmorAmount::Describe(TypeBuilder<UIArmorAmount>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyAmount", &UIArmorAmount::formatKeyAmount);
    type.Field("uiTextAmount", &UIArmorAmount::uiTextAmount);
}

void UIArmorAmount::UpdateData() {
    // Data that was never filled in has a null element and an amount of 0, so it shows the default
    // element's title with "0". The amount is never signed, as there is no bonus setting here.
    SetText(uiTextAmount, formatKeyAmount.Format(ElementTitle(Data().damageElement), Whole(Data().amount)));
}

void UIDamageElementAmount::Describe(TypeBuilder<UIDamageElementAmount>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyAmount", &UIDamageElementAmount::formatKeyAmount);
    type.Field("uiTextAmount", &UIDamageElementAmount::uiTextAmount);
}

void UIDamageElementAmount::UpdateData() {
    // Damage resolves a null element to the default one, so no check is needed before the call.
    SetText(uiTextAmount, Damage(formatKeyAmount, Data().damageElement, Data().amount));
}

void UIDamageElementInfliction::Describe(TypeBuilder<UIDamageElementInfliction>& type) {
    type.Base<BaseUISelectionEntry>();
    type.Field("formatKeyInfliction", &UIDamageElementInfliction::formatKeyInfliction);
    type.Field("formatKeyInflictionAsElemental", &UIDamageElementInfliction::formatKeyInflictionAsElemental);
    type.Field("uiTextInfliction", &UIDamageElementInfliction::uiTextInfliction);
}

void UIDamageElementInfliction::UpdateData() {
    // A null element and the default one give the same text here, because Infliction uses the
    // plain format for both.
    SetText(uiTextInfliction,
            Infliction(formatKeyInfliction, formatKeyInflictionAsElemental, Data().damageElement, Data().infliction));
}

} // namespace Orvane
