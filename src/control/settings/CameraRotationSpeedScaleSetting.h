#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Slider;
}

namespace Orvane {

class TextWrapper;

/// A slider for how fast the camera turns, kept in the preferences.
class CameraRotationSpeedScaleSetting : public Component {
public:
    static constexpr std::string_view DEFAULT_SAVE_KEY = "DEFAULT_CAMERA_ROTATION_SPEED_SCALE";

    Ref<Engine::Slider> slider;
    Ref<TextWrapper> textScaleValue;
    float minValue = 0.01f;
    float maxValue = 1;
    float defaultValue = 1;
    std::string cameraRotationSpeedScaleSaveKey{DEFAULT_SAVE_KEY};

    static void Describe(TypeBuilder<CameraRotationSpeedScaleSetting>& type);
    /// `defaultValue` for an empty key, and while nothing is saved.
    static float GetCameraRotationSpeedScaleByKey(std::string_view key, float defaultValue);

    float CameraRotationSpeedScale() const;
    void SetCameraRotationSpeedScale(float scale);

protected:
    void OnStart() override;

private:
    void ShowValue(float scale) const;
};

} // namespace Orvane
