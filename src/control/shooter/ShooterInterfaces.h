#pragma once

#include "control/aiming/AimControllerInterfaces.h"
#include "control/camera/CameraControllerInterfaces.h"
#include "gamedata/equipment/BaseWeaponAbility.h"

namespace Orvane::Engine {
class Sprite;
}

namespace Orvane {

struct CrosshairSetting;

/// Over the shoulder, or through the character's eyes.
enum class ShooterControllerViewMode : int32_t { Tps, Fps };

/// A controller's view, as a weapon ability may change it.
class IShooterWeaponController {
public:
    virtual ~IShooterWeaponController() = default;

    virtual ShooterControllerViewMode ViewMode() const = 0;
    /// The camera follows in the next frame.
    virtual void SetViewMode(ShooterControllerViewMode viewMode) = 0;

    // The settings of the present view.
    virtual float CameraZoomDistance() const = 0;
    virtual float CameraMinZoomDistance() const = 0;
    virtual float CameraMaxZoomDistance() const = 0;
    virtual Vector3 CameraTargetOffset() const = 0;
    virtual float CameraFov() const = 0;
    virtual float CameraNearClipPlane() const = 0;
    virtual float CameraFarClipPlane() const = 0;
    /// Gives the camera the present view's lens again.
    virtual void UpdateCameraSettings() = 0;

    virtual const CrosshairSetting& CurrentCrosshairSetting() const = 0;
    virtual bool HideCrosshair() const = 0;
    virtual void SetHideCrosshair(bool hide) = 0;
    virtual float CurrentCameraFov() const = 0;
    virtual void SetCurrentCameraFov(float fov) = 0;
    /// The player's own setting, which the controller puts back in every frame.
    virtual float DefaultCameraRotationSpeedScale() const = 0;
    virtual float CameraRotationSpeedScale() const = 0;
    virtual void SetCameraRotationSpeedScale(float scale) = 0;
};

/// A controller that works the ability of the weapon in hand.
class IWeaponAbilityController {
public:
    virtual ~IWeaponAbilityController() = default;

    virtual BaseWeaponAbility* WeaponAbility() const = 0;
    virtual WeaponAbilityState GetWeaponAbilityState() const = 0;
};

/// A controller that can show a scope.
class IZoomWeaponAbilityController : public IShooterWeaponController {
public:
    virtual void InitialZoomCrosshair() = 0;
    virtual void SetZoomCrosshairSprite(Engine::Sprite* sprite) = 0;
    virtual bool ShowZoomCrosshair() const = 0;
    virtual void SetShowZoomCrosshair(bool show) = 0;
};

/// A gameplay camera with aim assist and recoil.
class IShooterGameplayCameraController : public virtual IGameplayCameraController {
public:
    virtual bool EnableAimAssist() const = 0;
    virtual void SetEnableAimAssist(bool value) = 0;
    virtual bool EnableAimAssistX() const = 0;
    virtual void SetEnableAimAssistX(bool value) = 0;
    virtual bool EnableAimAssistY() const = 0;
    virtual void SetEnableAimAssistY(bool value) = 0;
    virtual bool AimAssistPlayer() const = 0;
    virtual void SetAimAssistPlayer(bool value) = 0;
    virtual bool AimAssistMonster() const = 0;
    virtual void SetAimAssistMonster(bool value) = 0;
    virtual bool AimAssistBuilding() const = 0;
    virtual void SetAimAssistBuilding(bool value) = 0;
    virtual bool AimAssistHarvestable() const = 0;
    virtual void SetAimAssistHarvestable(bool value) = 0;
    virtual float AimAssistRadius() const = 0;
    virtual void SetAimAssistRadius(float value) = 0;
    virtual float AimAssistXSpeed() const = 0;
    virtual void SetAimAssistXSpeed(float value) = 0;
    virtual float AimAssistYSpeed() const = 0;
    virtual void SetAimAssistYSpeed(float value) = 0;
    virtual float AimAssistMaxAngleFromFollowingTarget() const = 0;
    virtual void SetAimAssistMaxAngleFromFollowingTarget(float value) = 0;
    virtual float CameraRotationSpeedScale() const = 0;
    virtual void SetCameraRotationSpeedScale(float value) = 0;

    /// Kicks the view up by x and sideways by y, in degrees.
    virtual void Recoil(float x, float y) = 0;
};

/// Where a shooter's camera looks in one frame.
struct CameraLookData {
    /// Through the crosshair.
    Ray centerRay{{}, Math::FORWARD};
    float centerOriginToCharacterDistance = 0;
    // Both are level.
    Vector3 cameraForward = Math::FORWARD;
    Vector3 cameraRight = Math::RIGHT;

    static constexpr float IN_FRONT_ANGLE = 115;

    /// Whether an offset from the character is not one that lies between it and the camera.
    bool IsAhead(Vector3 offset) const { return Math::Angle(cameraForward, offset) < IN_FRONT_ANGLE; }
};

/// Places a building by the crosshair.
class IShooterBuildAimController : public virtual IBuildAimController {
public:
    virtual void UpdateCameraLookData(const CameraLookData& look) = 0;
};

} // namespace Orvane
