/*
 * Zooms in by blending the camera's field of view toward zoomingFov, and back out toward the
 * view's own. OnPreActivate and OnPreDeactivate each start a blend from the current value, and
 * UpdateActivation moves it on by one frame and returns the settled state once it is over;
 * ForceDeactivated skips the blend. The camera, the view mode and the crosshairs are reached
 * through _view, which Setup must have set first.
 */
#include "control/shooter/ZoomWeaponAbility.h"

#include "control/BasePlayerCharacterController.h"
#include "control/settings/CameraRotationSpeedScaleSetting.h"
#include "engine/graphics/Sprite.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "entities/models/CharacterModelManager.h"

namespace Orvane {

void ZoomWeaponAbility::Describe(TypeBuilder<ZoomWeaponAbility>& type) {
    type.Base<BaseWeaponAbility>();
    type.Field("zoomingFov", &ZoomWeaponAbility::zoomingFov);
    type.Field("cameraRotationSpeedScaleWhileZooming", &ZoomWeaponAbility::cameraRotationSpeedScaleWhileZooming);
    type.Field("cameraRotationSpeedScaleSaveKey", &ZoomWeaponAbility::cameraRotationSpeedScaleSaveKey);
    type.Field("disableRenderersOnZoom", &ZoomWeaponAbility::disableRenderersOnZoom);
    type.Field("zoomCrosshair", &ZoomWeaponAbility::zoomCrosshair);
}

float ZoomWeaponAbility::CameraRotationSpeedScale() const {
    return CameraRotationSpeedScaleSetting::GetCameraRotationSpeedScaleByKey(cameraRotationSpeedScaleSaveKey,
                                                                             cameraRotationSpeedScaleWhileZooming);
}

void ZoomWeaponAbility::Setup(Ref<BasePlayerCharacterController> playerController, CharacterItemPtr weaponEntry) {
    BaseWeaponAbility::Setup(playerController, std::move(weaponEntry));
    // A view remembered under an earlier setup must not be restored later.
    _preActivateViewMode.reset();
    _view = Cast<IZoomWeaponAbilityController>(playerController);
    _view->InitialZoomCrosshair();
}

void ZoomWeaponAbility::ForceDeactivated() {
    if (!_view)
        return;
    // The view mode comes back first, because UpdateCameraSettings takes the field of view from
    // it.
    RestoreViewMode();
    ShowZoom(false);
    _view->UpdateCameraSettings();
}

void ZoomWeaponAbility::OnPreActivate() {
    _preActivateViewMode = _view->ViewMode();
    if (zoomCrosshair) {
        _view->SetViewMode(ShooterControllerViewMode::Fps);
        _view->SetZoomCrosshairSprite(zoomCrosshair);
    }
    BeginTransition();
}

void ZoomWeaponAbility::OnPreDeactivate() {
    RestoreViewMode();
    BeginTransition();
}

void ZoomWeaponAbility::BeginTransition() {
    _currentZoomInterpTime = 0;
    // Starts from where the camera is, so a zoom that is broken off halfway turns back without a
    // jump.
    _currentZoomFov = _view->CurrentCameraFov();
}

void ZoomWeaponAbility::RestoreViewMode() {
    // Only once, or every later reload would undo the player's own change of view.
    if (const auto viewMode = std::exchange(_preActivateViewMode, std::nullopt))
        _view->SetViewMode(*viewMode);
}

WeaponAbilityState ZoomWeaponAbility::UpdateActivation(WeaponAbilityState state, float deltaTime) {
    using enum WeaponAbilityState;
    if (state == Activated || state == Activating)
        _view->SetCameraRotationSpeedScale(CameraRotationSpeedScale());
    if (state == Activated || state == Deactivated)
        return state;

    const bool isOn = state == Activating;
    const float wantedFov = isOn ? zoomingFov : _view->CameraFov();
    _currentZoomInterpTime += deltaTime * ZOOM_SPEED;
    const bool isOver = _currentZoomInterpTime >= 1;
    // The start moves along with the blend, so it runs ahead of an even one. From 60 to 20 with
    // progress 0.25, 0.5, 0.75 and 1, the values are 50, 35, 23.75 and 20.
    _currentZoomFov = isOver ? wantedFov : Math::Lerp(_currentZoomFov, wantedFov, _currentZoomInterpTime);
    _view->SetCurrentCameraFov(_currentZoomFov);
    ShowZoom(isOn);
    return !isOver ? state : isOn ? Activated : Deactivated;
}

void ZoomWeaponAbility::ShowZoom(bool isOn) {
    constexpr uint8_t HIDDEN_BY_ZOOM = 1;
    // Without a zoomCrosshair both calls pass false, so the usual crosshair is not hidden; the
    // renderers can be hidden all the same.
    _view->SetShowZoomCrosshair(zoomCrosshair && isOn);
    _view->SetHideCrosshair(zoomCrosshair && isOn);
    const BasePlayerCharacterEntity* character = controller->PlayingCharacterEntity();
    if (disableRenderersOnZoom && character)
        character->ModelManager()->SetIsHide(HIDDEN_BY_ZOOM, isOn);
}

} // namespace Orvane
