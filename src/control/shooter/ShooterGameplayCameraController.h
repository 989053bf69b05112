/*
 * Joins the default gameplay camera to the shooter's aim assist and recoil. Most settings have no
 * copy here: their getters and setters go straight to fields of the rig that CameraControls
 * returns, so the rig holds the one true value. The flags for the kinds of target are the
 * exception, being members of this class that GetAimAssistLayerMask turns into a layer mask.
 */
#pragma once

#include "control/camera/DefaultGameplayCameraController.h"
#include "control/shooter/ShooterInterfaces.h"

namespace Orvane {

/// The gameplay camera of a shooter. It starts behind the character, and its aim assist is drawn only to enemies.
class ShooterGameplayCameraController : public DefaultGameplayCameraController,
                                        public IShooterGameplayCameraController,
                                        public IAimAssistAvoidanceListener {
public:
    // An override must call this one, or the rig gets neither the avoidance listener nor the layer
    // mask.
    void Init() override;
    // Passes the character on to the base and, when it is not null, starts the rig's yaw at the
    // character's own.
    void Setup(BasePlayerCharacterEntity* characterEntity) override;

    // The master switch. The shooter controller rewrites it in every battle-mode target update,
    // and build mode turns it off, so a value set from elsewhere lasts only until then.
    bool EnableAimAssist() const override { return Read(CameraControls(), &Rig::enableAimAssist); }
    void SetEnableAimAssist(bool value) override { Write(CameraControls(), &Rig::enableAimAssist, value); }
    bool EnableAimAssistX() const override { return Read(CameraControls(), &Rig::enableAimAssistX); }
    void SetEnableAimAssistX(bool value) override { Write(CameraControls(), &Rig::enableAimAssistX, value); }
    bool EnableAimAssistY() const override { return Read(CameraControls(), &Rig::enableAimAssistY); }
    void SetEnableAimAssistY(bool value) override { Write(CameraControls(), &Rig::enableAimAssistY, value); }
    // This flag and the three kinds after it are kept here and not in the rig, which knows only
    // the finished mask.
    bool AimAssistPlayer() const override { return aimAssistPlayer; }
    void SetAimAssistPlayer(bool value) override { aimAssistPlayer = value; }
    bool AimAssistMonster() const override { return aimAssistMonster; }
    void SetAimAssistMonster(bool value) override { aimAssistMonster = value; }
    bool AimAssistBuilding() const override { return aimAssistBuilding; }
    void SetAimAssistBuilding(bool value) override { aimAssistBuilding = value; }
    bool AimAssistHarvestable() const override { return aimAssistHarvestable; }
    void SetAimAssistHarvestable(bool value) override { aimAssistHarvestable = value; }
    float AimAssistRadius() const override { return Read(CameraControls(), &Rig::aimAssistRadius); }
    void SetAimAssistRadius(float value) override { Write(CameraControls(), &Rig::aimAssistRadius, value); }
    float AimAssistXSpeed() const override { return Read(CameraControls(), &Rig::aimAssistXSpeed); }
    void SetAimAssistXSpeed(float value) override { Write(CameraControls(), &Rig::aimAssistXSpeed, value); }
    float AimAssistYSpeed() const override { return Read(CameraControls(), &Rig::aimAssistYSpeed); }
    void SetAimAssistYSpeed(float value) override { Write(CameraControls(), &Rig::aimAssistYSpeed, value); }
    float AimAssistMaxAngleFromFollowingTarget() const override {
        return Read(CameraControls(), &Rig::aimAssistMaxAngleFromFollowingTarget);
    }
    void SetAimAssistMaxAngleFromFollowingTarget(float value) override {
        Write(CameraControls(), &Rig::aimAssistMaxAngleFromFollowingTarget, value);
    }
    float CameraRotationSpeedScale() const override { return Read(CameraControls(), &Rig::rotationSpeedScale); }
    void SetCameraRotationSpeedScale(float value) override { Write(CameraControls(), &Rig::rotationSpeedScale, value); }

    void Recoil(float x, float y) override;
    // Being the listener, this object is held by the rig as a plain pointer to itself.
    bool AvoidAimAssist(const Engine::RaycastHit& hitInfo) override;
    /// It is asked once, by Init.
    virtual LayerMask GetAimAssistLayerMask() const;
};

} // namespace Orvane
