/*
 * Saves one preset of minimap rotation mode and yaw when its toggle or button is used. The preset
 * lives in the component's fields and the current choice in two preferences shared by all
 * instances, so several components can offer different presets.
 */
#include "control/settings/MinimapRotationSetting.h"

#include "engine/base/Preferences.h"
#include "engine/widgets/controls/Button.h"
#include "engine/widgets/controls/Toggle.h"

namespace Orvane {

void MinimapRotationSetting::Describe(TypeBuilder<MinimapRotationSetting>& type) {
    type.Field("cameraRotationMode", &MinimapRotationSetting::cameraRotationMode);
    type.Field("lockYRotation", &MinimapRotationSetting::lockYRotation);
    type.Field("toggle", &MinimapRotationSetting::toggle);
    type.Field("button", &MinimapRotationSetting::button);
}

MinimapRotationSetting::ECameraRotationMode MinimapRotationSetting::CameraRotationMode() {
    // The stored number is the enumerator's position, from 0 to 2, so reordering the enumerators
    // would change what saved values mean.
    return static_cast<ECameraRotationMode>(Engine::Preferences::GetInt(SETTING_CAMERA_ROTATION_MODE));
}

void MinimapRotationSetting::SetCameraRotationMode(ECameraRotationMode mode) {
    Engine::Preferences::SetInt(SETTING_CAMERA_ROTATION_MODE, static_cast<int32_t>(mode));
    Engine::Preferences::Save();
}

int32_t MinimapRotationSetting::LockYRotation() {
    return Engine::Preferences::GetInt(SETTING_LOCK_Y_ROTATION);
}

void MinimapRotationSetting::SetLockYRotation(int32_t degrees) {
    Engine::Preferences::SetInt(SETTING_LOCK_Y_ROTATION, degrees);
    Engine::Preferences::Save();
}

void MinimapRotationSetting::OnStart() {
    if (toggle) {
        // Both values must match, so locked presets at 0 and 90 degrees show as different choices.
        // Setting this without notifying keeps loading from saving.
        toggle->SetIsOnWithoutNotify(CameraRotationMode() == cameraRotationMode && LockYRotation() == lockYRotation);
        toggle->onValueChanged.Add(this, &MinimapRotationSetting::Choose);
    }
    if (button)
        button->onClick.Add(this, &MinimapRotationSetting::Choose);
}

void MinimapRotationSetting::Choose() const {
    // Both are written even for a follow mode, because OnStart compares both.
    SetCameraRotationMode(cameraRotationMode);
    SetLockYRotation(lockYRotation);
}

} // namespace Orvane
