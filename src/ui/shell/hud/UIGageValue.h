#pragma once

#include "core/localization/UILocaleKeySetting.h"
#include "engine/widgets/controls/Slider.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// A gauge inside a view: a label, a filled picture and a slider, each optional. Content that gives none of its
/// settings leaves it inert.
struct UIGageValue {
    enum class DisplayType { CurrentByMax, Percentage };

    DisplayType displayType = DisplayType::CurrentByMax;
    Ref<TextWrapper> textValue;
    Ref<Picture> imageGage;
    Ref<Engine::Slider> sliderGage;
    UILocaleKeySetting formatCurrentByMax = UIFormatKeys::UI_FORMAT_SIMPLE_MIN_BY_MAX;
    std::string formatCurrentAmount = "N0";
    std::string formatMaxAmount = "N0";
    UILocaleKeySetting formatPercentage = UIFormatKeys::UI_FORMAT_SIMPLE_PERCENTAGE;
    std::string formatPercentageAmount = "N0";
    /// Of the last update. It is 1 for a maximum of 0, and is not held within 0..1.
    float rate = 0;

    static void Describe(TypeBuilder<UIGageValue>& type);

    /// In double precision, which prints every 32-bit amount exactly.
    void Update(double current, double max);
    void SetVisible(bool isVisible) const;
};

} // namespace Orvane
