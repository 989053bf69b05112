/*
 * Records the player's selection in _isOn, which Apply checks before it calls Choose. Showing the
 * current value leaves _isOn alone, so an untouched choice writes nothing.
 */
#include "ui/shell/settings/graphics/ChoiceSetting.h"

namespace Orvane::GraphicSettings {

void ChoiceSetting::Describe(TypeBuilder<ChoiceSetting>& type) {
    type.Base<BaseGraphicSetting>();
    type.Field("toggle", &ChoiceSetting::toggle);
    type.Field("button", &ChoiceSetting::button);
}

void ChoiceSetting::OnToggle(bool isOn) {
    _isOn = isOn;
    ApplyIfImmediate();
}

void ChoiceSetting::OnClick() {
    // Buttons have no group to switch each other off.
    for (ChoiceSetting* other : Owner().Root().FindAllInChildren<ChoiceSetting>(Inactive::Include)) {
        // Only choices of the same option are cleared. Otherwise two of them could both act when
        // Apply is called on each.
        if (other->GetType() == GetType())
            other->_isOn = false;
    }
    OnToggle(true);
}

void ChoiceSetting::Apply() {
    if (_isOn)
        Choose();
}

void ChoiceSetting::OnEnable() {
    if (toggle && applyImmediately)
        toggle->SetIsOnWithoutNotify(IsCurrent());
}

void ChoiceSetting::OnStart() {
    if (toggle) {
        // The state is shown before the listener is added, so it does not count as a selection.
        toggle->SetIsOnWithoutNotify(IsCurrent());
        toggle->onValueChanged.Add(this, &ChoiceSetting::OnToggle);
    }
    if (button)
        button->onClick.Add(this, &ChoiceSetting::OnClick);
}

} // namespace Orvane::GraphicSettings
