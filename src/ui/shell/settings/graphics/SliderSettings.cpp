/*
 * Ties a slider to one engine value through a Target, which holds the preference key, the range
 * and the functions that read and write the value. OnStart fills the slider from the engine;
 * applying then writes to the engine and to preferences.
 */
#include "ui/shell/settings/graphics/SliderSettings.h"

#include "engine/base/Preferences.h"
#include "engine/graphics/Quality.h"
#include "ui/shell/settings/graphics/StoredValue.h"

namespace Orvane::GraphicSettings {

const SliderSetting::Target ShadowDistanceSetting::TARGET{
    .key = SAVE_KEY,
    .min = 10,
    .max = Engine::Quality::MAX_SHADOW_DISTANCE,
    .get = [] { return Engine::Quality::Current().ShadowDistance(); },
    .set = [](float distance) { Engine::Quality::Current().SetShadowDistance(distance); },
};

const SliderSetting::Target ResolutionScalingSetting::TARGET{
    .key = SAVE_KEY,
    .min = 0.1f,
    .max = 1,
    .get = [] { return Engine::Quality::Current().ResolutionScale(); },
    .set = [](float scale) { Engine::Quality::Current().SetResolutionScale(scale); },
};

void SliderSetting::Target::Load() const {
    if (StoredValue{key, StoredValue::Role::PartOfLevel}.ShouldRestore())
        set(Engine::Preferences::GetFloat(key, get()));
}

void SliderSetting::Describe(TypeBuilder<SliderSetting>& type) {
    type.Base<BaseGraphicSetting>();
    type.Field("slider", &SliderSetting::slider);
}

void SliderSetting::OnValueChanged(float) {
    ApplyIfImmediate();
}

void SliderSetting::Apply() {
    if (!_isShown)
        return;
    _target.set(slider->Value());
    StoredValue{_target.key, StoredValue::Role::PartOfLevel}.Store(slider->Value());
}

void SliderSetting::OnEnable() {
    // Without immediate applying, the slider may hold a choice that is not confirmed yet, so it is
    // left alone.
    if (_isShown && applyImmediately)
        slider->SetValueWithoutNotify(_target.get());
}

void SliderSetting::OnStart() {
    slider->SetRange(_target.min, _target.max);
    // Filling the slider must not count as a change: Apply would store the value and mark the
    // level as custom.
    slider->SetValueWithoutNotify(_target.get());
    slider->onValueChanged.Add(this, &SliderSetting::OnValueChanged);
    _isShown = true;
}

} // namespace Orvane::GraphicSettings
