#pragma once

#include "control/BaseStandardCharacterController.h"
#include "control/shooter/ShooterControllerSettings.h"
#include "core/MovementState.h"
#include "engine/physics/Queries.h"
#include "gamedata/equipment/WeaponSettings.h"
#include "records/entries/EquipWeapons.h"

namespace Orvane {

class BaseCharacterModel;
class IActivatableEntity;
class IHoldActivatableEntity;
class IWeaponItem;
class NearbyEntityDetector;

/// The controller for shooter play: the character moves relative to the camera, and acts on whatever is under a
/// crosshair in the middle of the screen, over the shoulder or in the first person.
class ShooterPlayerCharacterController : public BaseStandardCharacterController,
                                         public ShooterControllerSettings,
                                         public IWeaponAbilityController,
                                         public IZoomWeaponAbilityController {
public:
    /// So that the click that confirms a building does not also shoot.
    static constexpr uint8_t PAUSE_FIRE_INPUT_FRAMES_AFTER_CONFIRM_BUILD = 3;

    static void Describe(TypeBuilder<ShooterPlayerCharacterController>& type);

    IShooterGameplayCameraController* CacheGameplayCameraController() const { return _camera; }
    BaseCharacterModel* CacheFpsModel() const { return _fpsModel; }
    /// Always Combat in the first person.
    ControllerMode Mode() const { return IsFps() ? ControllerMode::Combat : mode; }
    Vector2 CurrentCrosshairSize() const { return _currentCrosshairSize; }

    ShooterControllerViewMode ViewMode() const override { return viewMode; }
    void SetViewMode(ShooterControllerViewMode value) override { viewMode = value; }
    float CameraZoomDistance() const override { return IsFps() ? fpsZoomDistance : tpsZoomDistance; }
    float CameraMinZoomDistance() const override { return IsFps() ? fpsZoomDistance : tpsMinZoomDistance; }
    float CameraMaxZoomDistance() const override { return IsFps() ? fpsZoomDistance : tpsMaxZoomDistance; }
    Vector3 CameraTargetOffset() const override;
    float CameraFov() const override { return IsFps() ? fpsFov : tpsFov; }
    float CameraNearClipPlane() const override { return IsFps() ? fpsNearClipPlane : tpsNearClipPlane; }
    float CameraFarClipPlane() const override { return IsFps() ? fpsFarClipPlane : tpsFarClipPlane; }
    void UpdateCameraSettings() override;
    const CrosshairSetting& CurrentCrosshairSetting() const override { return _currentCrosshairSetting; }
    bool HideCrosshair() const override { return _hideCrosshair; }
    void SetHideCrosshair(bool hide) override { _hideCrosshair = hide; }
    float CurrentCameraFov() const override { return _camera->CameraFov(); }
    void SetCurrentCameraFov(float fov) override { _camera->SetCameraFov(fov); }
    float DefaultCameraRotationSpeedScale() const override;
    float CameraRotationSpeedScale() const override { return _camera->CameraRotationSpeedScale(); }
    void SetCameraRotationSpeedScale(float scale) override { _camera->SetCameraRotationSpeedScale(scale); }

    BaseWeaponAbility* WeaponAbility() const override { return _weaponAbility; }
    WeaponAbilityState GetWeaponAbilityState() const override { return _weaponAbilityState; }
    void InitialZoomCrosshair() override;
    void SetZoomCrosshairSprite(Engine::Sprite* sprite) override;
    bool ShowZoomCrosshair() const override;
    void SetShowZoomCrosshair(bool show) override;

    void ConfirmBuild() override;
    bool ShouldShowActivateButtons() const override;
    bool ShouldShowHoldActivateButtons() const override;
    bool ShouldShowPickUpButtons() const override;

    virtual void Attack(bool& isLeftHand);
    virtual void WeaponCharge(bool& isLeftHand);
    using BaseStandardCharacterController::UseSkill;
    /// Uses the queued skill.
    virtual void UseSkill(bool isLeftHand);
    /// Unless it is forced, it asks only once for each empty magazine.
    virtual void Reload(bool forceReload);
    virtual void ActivateWeaponAbility();
    virtual void DeactivateWeaponAbility();
    virtual void Activate();
    virtual void HoldActivate();

    virtual bool IsInFront(Vector3 position) const;
    static bool IsUsingHotkey();
    /// How many colliders are in the sphere, up to 200.
    int OverlapObjects(Vector3 position, float distance, LayerMask layerMask);
    /// Whether a collider on that object is within the distance of the character.
    bool FindTarget(const SceneObject& target, float actDistance, LayerMask layerMask);

protected:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Setup(BasePlayerCharacterEntity* characterEntity) override;
    void Desetup(BasePlayerCharacterEntity* characterEntity) override;
    void UseBuildingItem() override;

    virtual void SetupEquipWeapons(const EquipWeaponsPtr& equipWeapons);
    virtual void UpdateViewMode();
    virtual void UpdateWeaponAbilityActivation(float deltaTime);

    virtual void UpdateTarget_BattleMode(bool isBlockController);
    virtual void UpdateTarget_BuildMode(bool isBlockController);
    virtual void UpdateCrosshair();
    /// Grows the crosshair by `power`. Only an attack may take it beyond the setting's range.
    virtual void UpdateCrosshair(const CrosshairSetting& setting, bool isAttack, float power);
    virtual void UpdateRecoil();

    virtual void UpdateMovementInputs();
    virtual void SetTargetLookDirectionWhileMoving();
    /// Turns toward the aim, and returns whether the character may act now.
    virtual bool SetTargetLookDirectionWhileDoingAction();
    virtual void UpdateLookAtTarget();
    /// Lasts until the character faces the aim and may act, which is usually at once.
    virtual Task<> Aimming();

    /// No other starts while one waits in Aimming.
    virtual Task<> UpdateInputs_BattleMode(bool isBlockController);
    virtual Task<> UpdateInputs_BuildMode(bool isBlockController);
    virtual bool GetPrimaryAttackButton() const;
    virtual bool GetPrimaryAttackButtonUp() const;
    virtual bool GetPrimaryAttackButtonDown() const;
    virtual bool GetSecondaryAttackButton() const;
    virtual bool GetSecondaryAttackButtonUp() const;
    virtual bool GetSecondaryAttackButtonDown() const;

private:
    /// How far the player's next action reaches.
    struct Intent {
        bool isAttacking = false;
        float reach = 0;
    };

    bool IsFps() const { return viewMode == ShooterControllerViewMode::Fps; }
    void RefreshEquipWeapons();
    void SetWeaponAbility(BaseWeaponAbility* ability, const CharacterItemPtr& weapon);
    bool IsWeaponAbilityOn() const;
    void ForceWeaponAbilityOff();
    Task<> ApplyViewNextFrame();
    void UpdateView();
    void LeadCamera(bool isBlockController);
    void UpdateLookData();

    Intent ReadFireKeys(bool isBlockController);
    void FindAttackTarget(bool isAttacking, float distance);
    void FindActivatableTarget();
    void UpdateAimAssist();
    void SendAim();
    float RecoilRate() const;

    void UpdateJumpAndExtraMovement();
    void SendMovement();
    float CurrentTurnSpeed() const;
    /// Returns the angle that is left.
    float TurnLookDirection(Vector3 goal, float speed);

    FireType FireTypeOf(bool isLeftHand) const;
    Task<> AwaitFireKeyRelease(bool isBlockController);
    bool HasMainAction() const;
    Task<> DoMainAction();
    void ChooseEntityToActivate();
    /// Returns whether any was pressed.
    bool UseFurtherKeys();
    void ReloadEmptyWeapon();

    Ref<IShooterGameplayCameraController> _camera;
    Ref<BaseCharacterModel> _fpsModel;
    Ref<NearbyEntityDetector> _warpPortalEntityDetector;
    std::array<Engine::RaycastHit, 100> _raycasts;
    std::array<Ref<Engine::Collider>, 200> _overlapColliders;

    /// The view whose settings the camera has.
    ShooterControllerViewMode _dirtyViewMode = ShooterControllerViewMode::Tps;
    std::optional<ShooterControllerViewMode> _viewModeBeforeDead;
    CameraLookData _look;
    Vector3 _aimTargetPosition;

    // An empty hand holds the game's default weapon.
    IWeaponItem* _rightHandWeapon = nullptr;
    IWeaponItem* _leftHandWeapon = nullptr;
    BaseWeaponAbility* _weaponAbility = nullptr;
    WeaponAbilityState _weaponAbilityState = WeaponAbilityState::Deactivated;

    CrosshairSetting _currentCrosshairSetting;
    Vector2 _currentCrosshairSize;
    bool _hideCrosshair = false;
    /// An attack has started; and that was a frame ago.
    bool _updateAttackingCrosshair = false;
    bool _updateAttackedCrosshair = false;

    Vector3 _moveDirection;
    /// Where it should face while it moves, and where it has turned so far.
    Vector3 _moveLookDirection;
    Vector3 _targetLookDirection = Math::FORWARD;
    MovementState _movementState = MovementState::None;
    ExtraMovementState _extraMovementState = ExtraMovementState::None;
    /// The gait or stance whose button is toggled on or held.
    ExtraMovementState _activeExtraMovement = ExtraMovementState::None;

    Task<> _inputRoutine;
    bool _updatingInputs = false;
    bool _isAimming = false;
    double _lastAimmingTime = -Math::INFINITE;
    bool _tempPressAttackRight = false;
    bool _tempPressAttackLeft = false;
    bool _tempPressWeaponAbility = false;
    bool _mustReleaseFireKey = false;
    uint8_t _pauseFireInputFrames = 0;
    bool _isCharging = false;
    bool _isAlreadyReloaded = false;
    Ref<IActivatableEntity> _activatableEntity;
    Ref<IHoldActivatableEntity> _holdActivatableEntity;
};

} // namespace Orvane
