/*
 * Loads a saved float into a slider and a text, and saves it again whenever the slider changes.
 * The static getter lets other code read the same preference by its key, without an instance.
 */
#include "control/settings/CameraRotationSpeedScaleSetting.h"

#include "engine/base/Preferences.h"
#include "engine/widgets/controls/Slider.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

void CameraRotationSpeedScaleSetting::Describe(TypeBuilder<CameraRotationSpeedScaleSetting>& type) {
    type.Field("slider", &CameraRotationSpeedScaleSetting::slider);
    type.Field("textScaleValue", &CameraRotationSpeedScaleSetting::textScaleValue);
    type.Field("minValue", &CameraRotationSpeedScaleSetting::minValue);
    type.Field("maxValue", &CameraRotationSpeedScaleSetting::maxValue);
    type.Field("defaultValue", &CameraRotationSpeedScaleSetting::defaultValue);
    type.Field("cameraRotationSpeedScaleSaveKey", &CameraRotationSpeedScaleSetting::cameraRotationSpeedScaleSaveKey);
}

float CameraRotationSpeedScaleSetting::GetCameraRotationSpeedScaleByKey(std::string_view key, float defaultValue) {
    return key.empty() ? defaultValue : Engine::Preferences::GetFloat(key, defaultValue);
}

float CameraRotationSpeedScaleSetting::CameraRotationSpeedScale() const {
    return GetCameraRotationSpeedScaleByKey(cameraRotationSpeedScaleSaveKey, defaultValue);
}

void CameraRotationSpeedScaleSetting::SetCameraRotationSpeedScale(float scale) {
    // Nothing is stored without a key, though the text still follows the slider.
    if (cameraRotationSpeedScaleSaveKey.empty())
        return;
    Engine::Preferences::SetFloat(cameraRotationSpeedScaleSaveKey, scale);
    Engine::Preferences::Save();
}

void CameraRotationSpeedScaleSetting::OnStart() {
    // Shown before the slider check, so the text works without a slider too.
    ShowValue(CameraRotationSpeedScale());
    if (!slider)
        return;
    // The range comes before the value, so the value is not set against the slider's old limits.
    // The listener comes last and the value is set without notifying, so loading does not save.
    slider->SetRange(minValue, maxValue);
    slider->SetValueWithoutNotify(CameraRotationSpeedScale());
    slider->onValueChanged.Add(this, [this](float scale) {
        SetCameraRotationSpeedScale(scale);
        ShowValue(scale);
    });
}

void CameraRotationSpeedScaleSetting::ShowValue(float scale) const {
    SetText(textScaleValue, Text::Number(scale, "N2"));
}

} // namespace Orvane
