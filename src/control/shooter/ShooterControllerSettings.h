#pragma once

#include "control/settings/CameraRotationSpeedScaleSetting.h"
#include "control/shooter/ShooterInterfaces.h"

namespace Orvane::Engine {
class Picture;
class UiRect;
} // namespace Orvane::Engine

namespace Orvane {

/// What a game maker sets on a ShooterPlayerCharacterController. Angles are in degrees.
struct ShooterControllerSettings {
    /// While it moves, the character faces where it goes, or where the camera looks.
    enum class ControllerMode : int32_t { Adventure, Combat };
    /// How a button switches a gait or a stance on.
    enum class ExtraMoveActiveMode : int32_t { None, Toggle, Hold };
    enum class EmptyAmmoAutoReload : int32_t { ReloadImmediately, ReloadOnKeysReleased, DoNotReload };

    ControllerMode mode = ControllerMode::Adventure;
    EmptyAmmoAutoReload emptyAmmoAutoReload = EmptyAmmoAutoReload::ReloadImmediately;
    bool canSwitchViewMode = false;
    ShooterControllerViewMode viewMode = ShooterControllerViewMode::Tps;
    ExtraMoveActiveMode sprintActiveMode = ExtraMoveActiveMode::None;
    ExtraMoveActiveMode walkActiveMode = ExtraMoveActiveMode::None;
    ExtraMoveActiveMode crouchActiveMode = ExtraMoveActiveMode::None;
    ExtraMoveActiveMode crawlActiveMode = ExtraMoveActiveMode::None;
    // The jump button then stands the character up instead.
    bool unToggleCrouchWhenJump = false;
    bool unToggleCrawlWhenJump = false;
    /// How far the crosshair finds things to activate.
    float findTargetRaycastDistance = 16;
    /// Otherwise a building is built as soon as it has been aimed.
    bool showConfirmConstructionUI = false;
    /// Its size shows the spread.
    Ref<Engine::UiRect> crosshairRect;
    /// Shows a weapon's scope.
    Ref<Engine::Picture> zoomCrosshairImage;
    std::string defaultCameraRotationSpeedScaleSaveKey{CameraRotationSpeedScaleSetting::DEFAULT_SAVE_KEY};

    float tpsZoomDistance = 3;
    float tpsMinZoomDistance = 3;
    float tpsMaxZoomDistance = 3;
    Vector3 tpsTargetOffset{0.75f, 1.25f, 0};
    Vector3 tpsTargetOffsetWhileCrouching{0.75f, 0.75f, 0};
    Vector3 tpsTargetOffsetWhileCrawling{0.75f, 0.5f, 0};
    float tpsFov = 60;
    float tpsNearClipPlane = 0.3f;
    float tpsFarClipPlane = 1000;
    /// In the third person, the character turns the way the camera looks before it acts.
    bool turnForwardWhileDoingAction = true;
    /// For how many seconds it keeps facing the aim afterwards.
    float durationBeforeStopAimming = 0.5f;
    // The share of the remaining turn that is made in a second; 0 turns at once.
    float turnSpeed = 0;
    float turnSpeedWhileSprinting = 0;
    float turnSpeedWhileWalking = 0;
    float turnSpeedWhileCrouching = 0;
    float turnSpeedWhileCrawling = 0;
    float turnSpeedWhileSwimming = 0;
    float turnSpeedWhileDoingAction = 0;

    float fpsZoomDistance = 0;
    Vector3 fpsTargetOffset;
    Vector3 fpsTargetOffsetWhileCrouching{0, -0.25f, 0};
    Vector3 fpsTargetOffsetWhileCrawling{0, -0.5f, 0};
    float fpsFov = 40;
    float fpsNearClipPlane = 0.01f;
    float fpsFarClipPlane = 1000;

    bool enableAimAssist = false;
    /// X is the pitch and Y the yaw.
    bool enableAimAssistX = false;
    bool enableAimAssistY = true;
    bool aimAssistOnFireOnly = true;
    float aimAssistRadius = 0.5f;
    float aimAssistXSpeed = 20;
    float aimAssistYSpeed = 20;
    bool aimAssistCharacter = true;
    bool aimAssistBuilding = false;
    bool aimAssistHarvestable = false;

    float recoilRateWhileMoving = 1.5f;
    float recoilRateWhileSprinting = 2;
    float recoilRateWhileWalking = 1;
    float recoilRateWhileCrouching = 0.5f;
    float recoilRateWhileCrawling = 0.5f;
    float recoilRateWhileSwimming = 0.5f;
};

} // namespace Orvane
