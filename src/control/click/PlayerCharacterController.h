#pragma once

#include "control/BaseStandardCharacterController.h"
#include "control/aiming/DefaultBuildAimController.h"
#include "core/MovementState.h"

namespace Orvane {

class BaseCharacterEntity;
class IDamageableEntity;
class IGameEntity;
class NearbyEntityDetector;

/// The usual controller: the player walks by clicking, by keys or stick, or both, and the character walks up to its
/// target by itself before it acts.
class PlayerCharacterController : public BaseStandardCharacterController, public BuildGridSettings {
public:
    enum class PlayerCharacterControllerMode { PointClick, WASD, Both };
    /// What is to be done with the target.
    enum class TargetActionType { ClickActivate, Attack, UseSkill, HoldClickActivate };

    /// In square pixels.
    static constexpr float DETECT_MOUSE_DRAG_DISTANCE_SQUARED = 100;
    static constexpr float DETECT_MOUSE_HOLD_DURATION = 1;
    static constexpr float MIN_START_MOVE_DISTANCE = 0.01f;

    PlayerCharacterControllerMode controllerMode = PlayerCharacterControllerMode::PointClick;
    /// The attack key and attack skills pick a target and follow it.
    bool wasdLockAttackTarget = false;
    float lockAttackTargetDistance = 10;
    /// Walking by keys drops a target that is this far away.
    float wasdClearTargetDistance = 15;
    /// Otherwise a first click only selects.
    bool pointClickSetTargetImmediately = false;
    bool pointClickInterruptCastingSkill = false;
    float turnSmoothSpeed = 10;
    /// Marks where a click has sent the character.
    SceneObject* targetObjectPrefab = nullptr;
    // With 0, the game's conversation and pick-up distances.
    float distanceToActivateByActivateKey = 0;
    float distanceToActivateByPickupKey = 0;
    // Whether the character may move while a dialog or a blocking panel is up.
    bool uiNotBlockForStandalone = true;
    bool uiNotBlockForMobile = true;
    bool uiNotBlockForConsole = false;

    static void Describe(TypeBuilder<PlayerCharacterController>& type);

    NearbyEntityDetector* ActivatableEntityDetector() const { return _activatableEntityDetector; }
    NearbyEntityDetector* ItemDropEntityDetector() const { return _itemDropEntityDetector; }
    NearbyEntityDetector* EnemyEntityDetector() const { return _enemyEntityDetector; }
    SceneObject* CacheTargetObject() const { return _targetObject; }

    Vector3 GetMoveDirection(float horizontalInput, float verticalInput) const;
    /// Selects an entity, which may be null. It also becomes the target if it was selected before or takes one click,
    /// though never in WASD mode when `checkControllerMode` is set.
    virtual void SetTarget(ITargetableEntity* entity, TargetActionType targetActionType,
                           bool checkControllerMode = true);
    virtual void ClearTarget(bool exceptSelectedTarget = false);
    void DeselectBuilding() override { ClearTarget(); }

    void RequestAttack();
    /// The skill stays queued while the character is busy.
    void RequestUsePendingSkill();
    void ReloadAmmo();
    void TurnCharacterToEntity(const BaseGameEntity* entity);
    void TurnCharacterToPosition(Vector3 position);

    bool ShouldShowActivateButtons() const override;
    bool ShouldShowHoldActivateButtons() const override;
    bool ShouldShowPickUpButtons() const override;

protected:
    /// How far an action reaches, less the stopping distance, and how wide, in degrees.
    struct Reach {
        float distance = 0;
        float fov = 0;
    };

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;
    void UseBuildingItem() override;

    virtual void UpdateInput();
    virtual void UpdatePointClickInput();
    virtual void OnPointClickOnGround(Vector3 targetPosition);
    virtual void UpdateWASDInput();
    /// Returns how many hits there are to read from the query context.
    int FindClickObjects(Vector3& worldPosition2D);

    // Whether the source is near enough to the entity, or to one of its hit boxes, to act on it.
    virtual bool OverlappedEntity(const ITargetableEntity* entity, Vector3 sourcePosition, Vector3 targetPosition,
                                  float distance);
    virtual bool OverlappedEntityHitBox(const IGameEntity* entity, Vector3 sourcePosition, Vector3 targetPosition,
                                        float distance);
    // Each of these acts when the character is near enough, and calls its hook; otherwise it walks closer.
    virtual void DoActionOrMoveToEntity(ITargetableEntity* entity, float distance, const std::function<void()>& action);
    virtual void OnDoActionOnEntity() {}
    virtual void AttackOrMoveToEntity(IDamageableEntity& entity, float distance, LayerMask layerMask);
    virtual void OnAttackOnEntity() {}
    virtual void UseSkillOrMoveToEntity(IDamageableEntity& entity, float distance);
    virtual void OnUseSkillOnEntity() {}
    virtual void UpdateTargetEntityPosition(Vector3 sourcePosition, Vector3 targetPosition, float distance);

    /// The target, if it is a T and this is what is to be done with it.
    template <class T>
    T* TryGetDoActionEntity(TargetActionType actionType) const {
        return _targetActionType == actionType ? dynamic_cast<T*>(TargetEntity()) : nullptr;
    }
    IDamageableEntity* TryGetAttackingEntity() const;
    IDamageableEntity* TryGetUsingSkillEntity() const;
    BaseCharacterEntity* TryGetSelectedTargetAsAttackingEntity() const;
    static Reach GetAttackDistanceAndFov(bool isLeftHand);
    Reach GetUseSkillDistanceAndFov(bool isLeftHand) const;

private:
    /// The press of the primary button that is going on, or was last.
    struct PointerPress {
        Vector3 position;
        double time = 0;
        /// It has been dragged, held or over the HUD, so its release is no click.
        bool isSpoiled = false;
    };

    void CreateDetectors();
    void UpdateDestination();
    bool IsPointerOverHud() const;
    bool IsBlockedByHud() const;
    void UpdateKeyActions();
    void SelectNextEnemy();

    void TargetHeldEntity(int hitCount);
    /// False when there was neither an entity to target nor anything solid.
    bool Click(int hitCount);
    bool TryTargetClicked(const SceneObject& object);
    void ClickGround(Vector3 position);
    /// Forgets the destination, the queued skill and the pursuit.
    void DropOrders();

    void UpdateFollowTarget();
    void FollowActivatable();
    void GiveUpTarget();
    void LockOn(ITargetableEntity& entity, TargetActionType actionType);
    void UpdateQueuedSkill();
    /// Returns whether the character will first walk to a target.
    bool AimQueuedAttackSkill(bool locks);
    void UpdateWASDAttack();
    static BaseCharacterEntity* FindNearestEnemy(float distance);

    std::unique_ptr<IPhysicFunctions> _physicFunctions;
    Ref<NearbyEntityDetector> _activatableEntityDetector;
    Ref<NearbyEntityDetector> _itemDropEntityDetector;
    Ref<NearbyEntityDetector> _enemyEntityDetector;
    Ref<SceneObject> _targetObject;

    PointerPress _press;
    /// Where the pointer was when the last frame looked, and whether over the HUD: a press that closes the window
    /// under it finds no HUD there by the time this controller looks.
    Vector3 _lastPointer;
    bool _wasOverHud = false;
    std::optional<Vector3> _destination;
    ExtraMovementState _gait = ExtraMovementState::None;
    bool _isBlockControllerLastFrame = false;
    int _findingEnemyIndex = -1;

    TargetActionType _targetActionType = TargetActionType::ClickActivate;
    bool _isFollowingTarget = false;
    /// A target is activated once for each click.
    bool _didActionOnTarget = false;
    /// The last point that the pursuit sent the character to.
    std::optional<Vector3> _previousPointClickPosition;
};

} // namespace Orvane
