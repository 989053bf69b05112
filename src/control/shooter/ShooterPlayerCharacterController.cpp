/*
 * Runs the player's side of shooter play frame by frame. Update settles the view and the camera
 * first, takes a ray through the middle of the screen, then aims, reads the movement keys, starts
 * the input routine and sends the result to the character. Setup and Desetup tie this to one
 * character by paired event subscriptions. A change of view is at first only a change of viewMode,
 * which UpdateView notices and passes on to the camera that OnCreate found or added.
 */
#include "control/shooter/ShooterPlayerCharacterController.h"

#include "control/NearbyEntityDetector.h"
#include "control/input/InputManager.h"
#include "control/shooter/ShooterAreaSkillAimController.h"
#include "control/shooter/ShooterBuildAimController.h"
#include "control/shooter/ShooterGameplayCameraController.h"
#include "engine/input/Input.h"
#include "engine/widgets/graphics/Picture.h"
#include "engine/widgets/layout/UiRect.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "entities/models/CharacterModelManager.h"
#include "gamedata/GameInstance.h"
#include "gamedata/equipment/IWeaponItem.h"
#include "models/BaseCharacterModel.h"
#include "ui/shell/panels/UIKeys.h"

namespace Orvane {
namespace {

void CapturePointer(bool isCaptured) {
    Engine::Input::SetCursorLocked(isCaptured);
    Engine::Input::SetCursorVisible(!isCaptured);
}

} // namespace

// ShooterControllerSettings is not registered as a base, so its fields are listed one by one as if
// they were this type's own. A new setting needs its own line here.
void ShooterPlayerCharacterController::Describe(TypeBuilder<ShooterPlayerCharacterController>& type) {
    type.Base<BaseStandardCharacterController>();
    type.Field("mode", &ShooterControllerSettings::mode);
    type.Field("emptyAmmoAutoReload", &ShooterControllerSettings::emptyAmmoAutoReload);
    type.Field("canSwitchViewMode", &ShooterControllerSettings::canSwitchViewMode);
    type.Field("viewMode", &ShooterControllerSettings::viewMode);
    type.Field("sprintActiveMode", &ShooterControllerSettings::sprintActiveMode);
    type.Field("walkActiveMode", &ShooterControllerSettings::walkActiveMode);
    type.Field("crouchActiveMode", &ShooterControllerSettings::crouchActiveMode);
    type.Field("crawlActiveMode", &ShooterControllerSettings::crawlActiveMode);
    type.Field("unToggleCrouchWhenJump", &ShooterControllerSettings::unToggleCrouchWhenJump);
    type.Field("unToggleCrawlWhenJump", &ShooterControllerSettings::unToggleCrawlWhenJump);
    type.Field("findTargetRaycastDistance", &ShooterControllerSettings::findTargetRaycastDistance);
    type.Field("showConfirmConstructionUI", &ShooterControllerSettings::showConfirmConstructionUI);
    type.Field("crosshairRect", &ShooterControllerSettings::crosshairRect);
    type.Field("zoomCrosshairImage", &ShooterControllerSettings::zoomCrosshairImage);
    type.Field("defaultCameraRotationSpeedScaleSaveKey",
               &ShooterControllerSettings::defaultCameraRotationSpeedScaleSaveKey);
    type.Field("tpsZoomDistance", &ShooterControllerSettings::tpsZoomDistance);
    type.Field("tpsMinZoomDistance", &ShooterControllerSettings::tpsMinZoomDistance);
    type.Field("tpsMaxZoomDistance", &ShooterControllerSettings::tpsMaxZoomDistance);
    type.Field("tpsTargetOffset", &ShooterControllerSettings::tpsTargetOffset);
    type.Field("tpsTargetOffsetWhileCrouching", &ShooterControllerSettings::tpsTargetOffsetWhileCrouching);
    type.Field("tpsTargetOffsetWhileCrawling", &ShooterControllerSettings::tpsTargetOffsetWhileCrawling);
    type.Field("tpsFov", &ShooterControllerSettings::tpsFov);
    type.Field("tpsNearClipPlane", &ShooterControllerSettings::tpsNearClipPlane);
    type.Field("tpsFarClipPlane", &ShooterControllerSettings::tpsFarClipPlane);
    type.Field("turnForwardWhileDoingAction", &ShooterControllerSettings::turnForwardWhileDoingAction);
    type.Field("durationBeforeStopAimming", &ShooterControllerSettings::durationBeforeStopAimming);
    type.Field("turnSpeed", &ShooterControllerSettings::turnSpeed);
    type.Field("turnSpeedWhileSprinting", &ShooterControllerSettings::turnSpeedWhileSprinting);
    type.Field("turnSpeedWhileWalking", &ShooterControllerSettings::turnSpeedWhileWalking);
    type.Field("turnSpeedWhileCrouching", &ShooterControllerSettings::turnSpeedWhileCrouching);
    type.Field("turnSpeedWhileCrawling", &ShooterControllerSettings::turnSpeedWhileCrawling);
    type.Field("turnSpeedWhileSwimming", &ShooterControllerSettings::turnSpeedWhileSwimming);
    type.Field("turnSpeedWhileDoingAction", &ShooterControllerSettings::turnSpeedWhileDoingAction);
    type.Field("fpsZoomDistance", &ShooterControllerSettings::fpsZoomDistance);
    type.Field("fpsTargetOffset", &ShooterControllerSettings::fpsTargetOffset);
    type.Field("fpsTargetOffsetWhileCrouching", &ShooterControllerSettings::fpsTargetOffsetWhileCrouching);
    type.Field("fpsTargetOffsetWhileCrawling", &ShooterControllerSettings::fpsTargetOffsetWhileCrawling);
    type.Field("fpsFov", &ShooterControllerSettings::fpsFov);
    type.Field("fpsNearClipPlane", &ShooterControllerSettings::fpsNearClipPlane);
    type.Field("fpsFarClipPlane", &ShooterControllerSettings::fpsFarClipPlane);
    type.Field("enableAimAssist", &ShooterControllerSettings::enableAimAssist);
    type.Field("enableAimAssistX", &ShooterControllerSettings::enableAimAssistX);
    type.Field("enableAimAssistY", &ShooterControllerSettings::enableAimAssistY);
    type.Field("aimAssistOnFireOnly", &ShooterControllerSettings::aimAssistOnFireOnly);
    type.Field("aimAssistRadius", &ShooterControllerSettings::aimAssistRadius);
    type.Field("aimAssistXSpeed", &ShooterControllerSettings::aimAssistXSpeed);
    type.Field("aimAssistYSpeed", &ShooterControllerSettings::aimAssistYSpeed);
    type.Field("aimAssistCharacter", &ShooterControllerSettings::aimAssistCharacter);
    type.Field("aimAssistBuilding", &ShooterControllerSettings::aimAssistBuilding);
    type.Field("aimAssistHarvestable", &ShooterControllerSettings::aimAssistHarvestable);
    type.Field("recoilRateWhileMoving", &ShooterControllerSettings::recoilRateWhileMoving);
    type.Field("recoilRateWhileSprinting", &ShooterControllerSettings::recoilRateWhileSprinting);
    type.Field("recoilRateWhileWalking", &ShooterControllerSettings::recoilRateWhileWalking);
    type.Field("recoilRateWhileCrouching", &ShooterControllerSettings::recoilRateWhileCrouching);
    type.Field("recoilRateWhileCrawling", &ShooterControllerSettings::recoilRateWhileCrawling);
    type.Field("recoilRateWhileSwimming", &ShooterControllerSettings::recoilRateWhileSwimming);
}

void ShooterPlayerCharacterController::OnCreate() {
    BaseStandardCharacterController::OnCreate();
    _camera = &FindOrAdd<IShooterGameplayCameraController, ShooterGameplayCameraController>(
        [this](ShooterGameplayCameraController& added) {
            added.SetData(gameplayCameraPrefab, true, true, true, true);
        });
    InitCameras(*_camera);
    SetCameraRotationSpeedScale(DefaultCameraRotationSpeedScale());
    _buildAimController = &FindOrAdd<IShooterBuildAimController, ShooterBuildAimController>(
        [this](ShooterBuildAimController& added) { added.SetData(*this); });
    _buildAimController->Init();
    _areaSkillAimController = GetOrAddComponent<IAreaSkillAimController, ShooterAreaSkillAimController>();

    _warpPortalEntityDetector =
        NearbyEntityDetector::Create("_WarpPortalEntityDetector", CurrentGameInstance().conversationDistance);
    _warpPortalEntityDetector->findWarpPortal = true;
}

void ShooterPlayerCharacterController::OnDestroy() {
    BaseStandardCharacterController::OnDestroy();
    if (_warpPortalEntityDetector)
        Destroy(&_warpPortalEntityDetector->Owner());
    // Gives the pointer back, since LeadCamera may have left it locked and hidden and no later
    // Update would release it.
    CapturePointer(false);
}

void ShooterPlayerCharacterController::Setup(BasePlayerCharacterEntity* characterEntity) {
    BaseStandardCharacterController::Setup(characterEntity);
    if (!characterEntity)
        return;
    // Starts from the way the character already faces. The field's initial value, or a direction
    // left by an earlier character, would otherwise make it turn on its own.
    _targetLookDirection = MovementTransform().Forward();
    RefreshEquipWeapons();
    characterEntity->onEquipWeaponSetChange.Add(this, &ShooterPlayerCharacterController::RefreshEquipWeapons);
    characterEntity->onSelectableWeaponSetsOperation.Add(this, &ShooterPlayerCharacterController::RefreshEquipWeapons);
    characterEntity->onLaunchDamageEntity.Add(this, &ShooterPlayerCharacterController::UpdateRecoil);

    if (_fpsModel)
        Destroy(&_fpsModel->Owner());
    SceneObject* camera = _camera->CameraTransform();
    _fpsModel = camera ? characterEntity->ModelManager()->InstantiateFpsModel(camera) : nullptr;
    ApplyViewNextFrame();
}

// UpdateView cannot do this for a new character. It calls UpdateViewMode only when viewMode
// differs from _dirtyViewMode, and both can be Tps from the start, so the new model would not be
// told its view.
Task<> ShooterPlayerCharacterController::ApplyViewNextFrame() {
    // By then the rig has started, which sets its distance.
    co_await NextFrame();
    UpdateViewMode();
}

void ShooterPlayerCharacterController::Desetup(BasePlayerCharacterEntity* characterEntity) {
    // Stopped before the character is let go, so that a wait inside the routine cannot end later
    // and act for a character that is gone.
    _inputRoutine.Stop();
    SetWeaponAbility(nullptr, nullptr);
    BaseStandardCharacterController::Desetup(characterEntity);
    if (!characterEntity)
        return;
    characterEntity->onEquipWeaponSetChange.RemoveAll(this);
    characterEntity->onSelectableWeaponSetsOperation.RemoveAll(this);
    characterEntity->onLaunchDamageEntity.RemoveAll(this);
}

void ShooterPlayerCharacterController::RefreshEquipWeapons() {
    SetupEquipWeapons(Character().GetEquipWeapons());
}

void ShooterPlayerCharacterController::SetupEquipWeapons(const EquipWeaponsPtr& equipWeapons) {
    _currentCrosshairSetting = Character().GetCrosshairSetting();
    UpdateCrosshair(_currentCrosshairSetting, false, -_currentCrosshairSetting.shrinkPerFrame);

    // With two weapons the second fire button belongs to the left one.
    IWeaponItem* right = GetRightHandWeaponItem(equipWeapons);
    IWeaponItem* left = GetLeftHandWeaponItem(equipWeapons);
    // Only a lone right-hand weapon brings its ability. With two weapons, or only a left one, the
    // ability is null. This is decided before the default weapon fills an empty hand, so that
    // fallback brings no ability.
    SetWeaponAbility(right && !left ? right->WeaponAbility() : nullptr, equipWeapons->rightHand);
    _rightHandWeapon = right ? right : CurrentGameInstance().DefaultWeaponItem();
    _leftHandWeapon = left ? left : CurrentGameInstance().DefaultWeaponItem();
}

void ShooterPlayerCharacterController::Update() {
    // Counts down even without a character. The check holds the unsigned counter at 0, where a
    // further step would wrap to 255; a pause of 3 goes 2, 1, 0 over three updates.
    if (_pauseFireInputFrames > 0)
        --_pauseFireInputFrames;
    if (!HasOwnCharacter())
        return;

    LeadMinimapCamera();
    UpdateView();
    UpdateActionKeys();
    // The camera heeds only the HUD. A focused input field blocks movement and actions through
    // isBlocked, yet the view can still turn.
    LeadCamera(IsHudBlocking());
    const bool isBlocked = IsHudBlocking() || GenericUtils::IsFocusInputField();

    _selectedEntity = nullptr;
    UpdateCrosshair();
    _movementState = MovementState::None;
    _extraMovementState = ExtraMovementState::None;
    // Goes back to the default in every frame and before the ability is updated, because a zoom
    // that is on sets its own scale again in UpdateActivation. In the other order the zoom's scale
    // would be lost; without the reset it would outlast the zoom.
    SetCameraRotationSpeedScale(DefaultCameraRotationSpeedScale());
    UpdateWeaponAbilityActivation(Time::DeltaTime());

    UpdateLookData();
    if (ConstructingBuildingEntity())
        UpdateTarget_BuildMode(isBlocked);
    else
        UpdateTarget_BattleMode(isBlocked);
    if (isBlocked) {
        // _moveDirection keeps its value between frames, and SendMovement runs below even when
        // blocked. Without the reset the character would walk on while a menu is open.
        _moveDirection = {};
        DeactivateWeaponAbility();
    } else {
        UpdateMovementInputs();
    }
    SendAim();

    // A routine that is still under way keeps the isBlocked it was started with, and _isAimming is
    // not cleared beneath it.
    if (!_updatingInputs) {
        _isAimming = false;
        _inputRoutine =
            ConstructingBuildingEntity() ? UpdateInputs_BuildMode(isBlocked) : UpdateInputs_BattleMode(isBlocked);
    }
    if (!isBlocked)
        UpdateJumpAndExtraMovement();
    SendMovement();
    UpdateLookAtTarget();

    if (canSwitchViewMode && !isBlocked && InputManager::GetButtonDown("SwitchViewMode"))
        viewMode = IsFps() ? ShooterControllerViewMode::Tps : ShooterControllerViewMode::Fps;
}

void ShooterPlayerCharacterController::LateUpdate() {
    // LateUpdate has no early return for a missing character, hence the check. Clearing the
    // toggled gait or stance under water means that it does not come back by itself after
    // surfacing.
    if (PlayingCharacterEntity() && Has(Character().GetMovementState(), MovementState::IsUnderWater))
        _activeExtraMovement = ExtraMovementState::None;
    BaseStandardCharacterController::LateUpdate();
}

void ShooterPlayerCharacterController::UpdateView() {
    if (Character().IsDead()) {
        // The ability goes off before the view is saved, as ZoomWeaponAbility::ForceDeactivated
        // puts back the view from before the zoom. A Tps player who dies while zoomed in Fps thus
        // has Tps saved.
        if (_weaponAbilityState != WeaponAbilityState::Deactivated)
            ForceWeaponAbilityOff();
        // value_or keeps the first saved view. A player who dies in Fps has Fps saved in the first
        // dead frame; in the second, viewMode is already Tps, but the saved Fps stays. A switch
        // made while dead is overwritten with Tps as well.
        _viewModeBeforeDead = _viewModeBeforeDead.value_or(viewMode);
        viewMode = ShooterControllerViewMode::Tps;
    } else {
        // The exchange empties the saved view, so it is restored once, and later changes by the
        // player stand.
        viewMode = std::exchange(_viewModeBeforeDead, std::nullopt).value_or(viewMode);
    }
    // Not done in every frame, because UpdateViewMode also sets the zoom distance and the field of
    // view, which would undo the player's own zooming.
    if (viewMode != _dirtyViewMode)
        UpdateViewMode();

    _camera->SetTargetOffset(CameraTargetOffset());
    _camera->SetEnableWallHitSpring(!IsFps());
    _camera->SetFollowingEntityTransform(IsFps() ? Character().FpsCameraTargetTransform() : &CameraTargetTransform());
}

void ShooterPlayerCharacterController::UpdateViewMode() {
    _dirtyViewMode = viewMode;
    UpdateCameraSettings();
    // In the first person these three distances are all fpsZoomDistance, so the range has no width
    // and leaves no room to zoom.
    _camera->SetMinZoomDistance(CameraMinZoomDistance());
    _camera->SetMaxZoomDistance(CameraMaxZoomDistance());
    _camera->SetCurrentZoomDistance(CameraZoomDistance());
}

void ShooterPlayerCharacterController::UpdateCameraSettings() {
    _camera->SetCameraFov(CameraFov());
    _camera->SetCameraNearClipPlane(CameraNearClipPlane());
    _camera->SetCameraFarClipPlane(CameraFarClipPlane());
    // ApplyViewNextFrame gets here a frame after Setup, when the character may be gone again. The
    // camera is set in any case.
    if (PlayingCharacterEntity())
        Character().ModelManager()->SetIsFps(IsFps());
}

// Goes by the stance the character reports, not by the key that is held or toggled, so the camera
// drops only when the character does. Any other extra movement uses the plain offset.
Vector3 ShooterPlayerCharacterController::CameraTargetOffset() const {
    switch (Character().GetExtraMovementState()) {
    case ExtraMovementState::IsCrouching:
        return IsFps() ? fpsTargetOffsetWhileCrouching : tpsTargetOffsetWhileCrouching;
    case ExtraMovementState::IsCrawling:
        return IsFps() ? fpsTargetOffsetWhileCrawling : tpsTargetOffsetWhileCrawling;
    default:
        return IsFps() ? fpsTargetOffset : tpsTargetOffset;
    }
}

float ShooterPlayerCharacterController::DefaultCameraRotationSpeedScale() const {
    return CameraRotationSpeedScaleSetting::GetCameraRotationSpeedScaleByKey(defaultCameraRotationSpeedScaleSaveKey, 1);
}

void ShooterPlayerCharacterController::LeadCamera(bool isBlockController) {
    CapturePointer(!IsOnMobile() && !isBlockController);
    // On mobile, turning depends on the CameraRotate button alone, even while the HUD blocks.
    // Elsewhere the camera turns whenever the HUD does not block.
    const bool turns = IsOnMobile() ? InputManager::GetButton("CameraRotate") : !isBlockController;
    // The axes are switched apart: a character that cannot turn stops only the Y axis, and X still
    // follows the player.
    _camera->SetUpdateRotation(false);
    _camera->SetUpdateRotationX(turns);
    _camera->SetUpdateRotationY(turns && Character().CanTurn());
    _camera->SetUpdateZoom(!isBlockController);
}

void ShooterPlayerCharacterController::UpdateLookData() {
    // Without a camera, the character's own eyes.
    const Engine::Camera* camera = _camera->GetCamera();
    const SceneObject& eye = camera ? camera->Owner() : EntityTransform();
    // Drops the height and stretches the rest back to length 1, so a tilted camera still gives a
    // full ground direction: (0, -0.8, 0.6) becomes (0, 0, 1).
    const auto level = [](Vector3 direction) { return Math::Normalize(Vector3(direction.x, 0, direction.z)); };
    _look.centerRay = camera ? camera->ViewportPointToRay({0.5f, 0.5f}) : Ray{eye.Position(), eye.Forward()};
    _look.centerOriginToCharacterDistance = Math::Distance(_look.centerRay.origin, EntityTransform().Position());
    // Without a camera these are the world's axes, although the ray above then follows the
    // character's own facing.
    _look.cameraForward = camera ? level(eye.Forward()) : Math::FORWARD;
    _look.cameraRight = camera ? level(eye.Right()) : Math::RIGHT;
}

// ZoomWeaponAbility::Setup calls this. The image is optional, so here and in the other zoom
// crosshair methods a missing one is simply passed over.
void ShooterPlayerCharacterController::InitialZoomCrosshair() {
    if (!zoomCrosshairImage)
        return;
    zoomCrosshairImage->SetKeepAspect(true);
    zoomCrosshairImage->SetPointerTarget(false);
}

void ShooterPlayerCharacterController::SetZoomCrosshairSprite(Engine::Sprite* sprite) {
    if (zoomCrosshairImage)
        zoomCrosshairImage->SetSprite(sprite);
}

bool ShooterPlayerCharacterController::ShowZoomCrosshair() const {
    return zoomCrosshairImage && zoomCrosshairImage->Owner().IsActiveSelf();
}

void ShooterPlayerCharacterController::SetShowZoomCrosshair(bool show) {
    if (zoomCrosshairImage)
        zoomCrosshairImage->Owner().SetActive(show);
}

} // namespace Orvane
