#pragma once

#include "engine/widgets/graphics/Label.h"
#include "ui/shell/settings/graphics/IGraphicSetting.h"

namespace Orvane::GraphicSettings {

/// Makes the button on its object step through the quality levels, and round again.
class QualityLevelSettingIncreaseButton : public BaseGraphicSetting {
public:
    /// The name of each level.
    std::vector<std::string> qualitySettings{"Low", "Medium", "High"};
    int32_t currentIndex = 0;
    Ref<Engine::Label> text;
    Ref<Engine::Label> advancedText;

    static void Describe(TypeBuilder<QualityLevelSettingIncreaseButton>& type);

    void OnClick();
    void UpdateValue();
    void Apply() override;

protected:
    void OnCreate() override;
};

} // namespace Orvane::GraphicSettings
