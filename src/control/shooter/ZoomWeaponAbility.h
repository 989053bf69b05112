#pragma once

#include "control/shooter/ShooterInterfaces.h"

namespace Orvane {

/// Looking down a weapon's sights: it narrows the view and slows the camera. It needs a shooter's controller.
class ZoomWeaponAbility : public BaseWeaponAbility {
public:
    /// How much of a transition passes in a second.
    static constexpr float ZOOM_SPEED = 1.25f;

    float zoomingFov = 20;
    /// Unless the player has saved another under the key that follows.
    float cameraRotationSpeedScaleWhileZooming = 0.5f;
    std::string cameraRotationSpeedScaleSaveKey;
    /// Hides the character's own model.
    bool disableRenderersOnZoom = false;
    /// With a scope, zooming also changes to the first person.
    Engine::Sprite* zoomCrosshair = nullptr;

    static void Describe(TypeBuilder<ZoomWeaponAbility>& type);

    float CameraRotationSpeedScale() const;

    bool ShouldDeactivateWhenReload() const override { return true; }
    void Setup(Ref<BasePlayerCharacterController> playerController, CharacterItemPtr weaponEntry) override;
    void Desetup() override { ForceDeactivated(); }
    void ForceDeactivated() override;
    void OnPreActivate() override;
    WeaponAbilityState UpdateActivation(WeaponAbilityState state, float deltaTime) override;
    void OnPreDeactivate() override;

private:
    void BeginTransition();
    void RestoreViewMode();
    void ShowZoom(bool isOn);

    Ref<IZoomWeaponAbilityController> _view;
    float _currentZoomInterpTime = 0;
    float _currentZoomFov = 0;
    std::optional<ShooterControllerViewMode> _preActivateViewMode;
};

} // namespace Orvane
