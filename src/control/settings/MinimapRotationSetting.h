#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Button;
class Toggle;
} // namespace Orvane::Engine

namespace Orvane {

/// A toggle or a button that stands for one way for the minimap to turn, kept in the preferences.
class MinimapRotationSetting : public Component {
public:
    enum class ECameraRotationMode : int32_t { LockRotation, FollowCharacterRotation, FollowGameplayCameraRotation };

    static constexpr std::string_view SETTING_CAMERA_ROTATION_MODE = "SETTING_CAMERA_ROTATION_MODE";
    static constexpr std::string_view SETTING_LOCK_Y_ROTATION = "SETTING_LOCK_Y_ROTATION";

    ECameraRotationMode cameraRotationMode = ECameraRotationMode::LockRotation;
    /// The yaw of a locked minimap, in degrees.
    int32_t lockYRotation = 0;
    Ref<Engine::Toggle> toggle;
    Ref<Engine::Button> button;

    static void Describe(TypeBuilder<MinimapRotationSetting>& type);

    static ECameraRotationMode CameraRotationMode();
    static void SetCameraRotationMode(ECameraRotationMode mode);
    static int32_t LockYRotation();
    static void SetLockYRotation(int32_t degrees);

protected:
    void OnStart() override;

private:
    void Choose() const;
};

} // namespace Orvane
