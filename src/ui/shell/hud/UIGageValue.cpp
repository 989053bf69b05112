/*
 * Reduces a current and a maximum amount to one rate and shows it on whichever of the label,
 * picture and slider are set.
 */
#include "ui/shell/hud/UIGageValue.h"

namespace Orvane {

void UIGageValue::Describe(TypeBuilder<UIGageValue>& type) {
    type.Field("displayType", &UIGageValue::displayType);
    type.Field("textValue", &UIGageValue::textValue);
    type.Field("imageGage", &UIGageValue::imageGage);
    type.Field("sliderGage", &UIGageValue::sliderGage);
    type.Field("formatCurrentByMax", &UIGageValue::formatCurrentByMax);
    type.Field("formatCurrentAmount", &UIGageValue::formatCurrentAmount);
    type.Field("formatMaxAmount", &UIGageValue::formatMaxAmount);
    type.Field("formatPercentage", &UIGageValue::formatPercentage);
    type.Field("formatPercentageAmount", &UIGageValue::formatPercentageAmount);
}

void UIGageValue::Update(double current, double max) {
    // The division runs in double and is narrowed afterwards. 30 of 120 gives 0.25, which the
    // percentage label prints as 25 after the multiplication below.
    rate = max == 0 ? 1 : static_cast<float>(current / max);
    if (textValue && displayType == DisplayType::Percentage)
        textValue->SetText(formatPercentage.Format(Text::Number(rate * 100, formatPercentageAmount)));
    else if (textValue)
        textValue->SetText(
            formatCurrentByMax.Format(Text::Number(current, formatCurrentAmount), Text::Number(max, formatMaxAmount)));
    SetFillAmount(imageGage, rate);
    if (sliderGage) {
        // The rate is a fraction, so the slider's upper end is set to 1 before the value goes in.
        // The lower end keeps whatever the content gave it.
        sliderGage->SetRange(sliderGage->MinValue(), 1);
        sliderGage->SetValue(rate);
    }
}

void UIGageValue::SetVisible(bool isVisible) const {
    if (textValue)
        textValue->SetGameObjectActive(isVisible);
    if (imageGage)
        imageGage->Owner().SetActive(isVisible);
    if (sliderGage)
        sliderGage->Owner().SetActive(isVisible);
}

} // namespace Orvane
