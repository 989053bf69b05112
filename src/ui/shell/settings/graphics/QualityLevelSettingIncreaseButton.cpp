/*
 * Steps through the named quality levels, one per click, and shows the present name in up to two
 * labels. Creation reads the current level first, and UpdateValue then brings the index within the
 * list before a name is shown or a level applied.
 */
#include "ui/shell/settings/graphics/QualityLevelSettingIncreaseButton.h"

#include "ui/shell/settings/graphics/ChoiceSettings.h"

namespace Orvane::GraphicSettings {

void QualityLevelSettingIncreaseButton::Describe(TypeBuilder<QualityLevelSettingIncreaseButton>& type) {
    type.Base<BaseGraphicSetting>();
    type.Field("qualitySettings", &QualityLevelSettingIncreaseButton::qualitySettings);
    type.Field("text", &QualityLevelSettingIncreaseButton::text);
    type.Field("advancedText", &QualityLevelSettingIncreaseButton::advancedText);
}

void QualityLevelSettingIncreaseButton::OnClick() {
    ++currentIndex;
    UpdateValue();
    ApplyIfImmediate();
}

void QualityLevelSettingIncreaseButton::UpdateValue() {
    // Past the end it starts again: with three names, a click at 2 gives 3, which becomes 0.
    if (!HasIndex(qualitySettings, currentIndex))
        currentIndex = 0;
    for (Engine::Label* label : {text, advancedText}) {
        if (label && !qualitySettings.empty())
            label->SetText(qualitySettings[currentIndex]);
    }
}

void QualityLevelSettingIncreaseButton::Apply() {
    // On a page that was never shown it has not read the level yet, and would reset it to the lowest.
    if (IsCreated() && HasIndex(qualitySettings, currentIndex))
        QualityLevelSetting::SetAndStore(currentIndex);
}

void QualityLevelSettingIncreaseButton::OnCreate() {
    GetOrAddComponent<Engine::Button>()->onClick.Add(this, &QualityLevelSettingIncreaseButton::OnClick);
    currentIndex = QualityLevelSetting::Current();
    UpdateValue();
    // They differ when the current level has no name here and UpdateValue fell back to 0.
    if (currentIndex != QualityLevelSetting::Current())
        ApplyIfImmediate();
}

} // namespace Orvane::GraphicSettings
