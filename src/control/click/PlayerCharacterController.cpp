/*
 * Turns clicks, keys and nearby entities into movement, targets and actions for the player's own
 * character, once per frame. OnCreate sets up the camera, the aim controllers and the detectors;
 * Update then handles the destination, reads the input and advances the pursuit, in that order.
 * The destination, the pursuit flag and the queued skill are orders that outlive a frame, and
 * walking by keys or dying drops them together. The key actions and the queries for the HUD's
 * buttons read the same detector lists, so OnCreate must have run before either.
 */
#include "control/click/PlayerCharacterController.h"

#include "control/NearbyEntityDetector.h"
#include "control/aiming/ControllerPhysics.h"
#include "control/aiming/DefaultAreaSkillAimController.h"
#include "control/camera/DefaultGameplayCameraController.h"
#include "control/input/InputManager.h"
#include "core/GameplayUtils.h"
#include "entities/ActivatableEntities.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "ui/shell/hud/BaseUISceneGameplay.h"
#include "ui/shell/panels/UIKeys.h"

namespace Orvane {
namespace {

/// The nearest of a detector's entries that can be used now.
template <class Entity>
Entity* FirstThat(const std::vector<Ref<Entity>>& entities, bool (Entity::*can)() const) {
    // An entry may be null, so that check has to come before the member call. The first match
    // wins, which is the nearest only as long as the detector keeps its list in order of distance.
    const auto found = std::ranges::find_if(entities, [&](Entity* entity) { return entity && (entity->*can)(); });
    return found != entities.end() ? found->Get() : nullptr;
}

// Acts on one entity at most: if three entries test false, true, true, the second is used and the
// third left alone. Without a match nothing happens.
template <class Entity>
void UseFirst(const std::vector<Ref<Entity>>& entities, bool (Entity::*can)() const, void (Entity::*use)()) {
    if (Entity* entity = FirstThat(entities, can))
        (entity->*use)();
}

} // namespace

// The names are plain strings, so renaming a member does not change the name it is registered
// under.
void PlayerCharacterController::Describe(TypeBuilder<PlayerCharacterController>& type) {
    type.Base<BaseStandardCharacterController>();
    DescribeGrid(type);
    type.Field("controllerMode", &PlayerCharacterController::controllerMode);
    type.Field("wasdLockAttackTarget", &PlayerCharacterController::wasdLockAttackTarget);
    type.Field("lockAttackTargetDistance", &PlayerCharacterController::lockAttackTargetDistance);
    type.Field("wasdClearTargetDistance", &PlayerCharacterController::wasdClearTargetDistance);
    type.Field("pointClickSetTargetImmediately", &PlayerCharacterController::pointClickSetTargetImmediately);
    type.Field("pointClickInterruptCastingSkill", &PlayerCharacterController::pointClickInterruptCastingSkill);
    type.Field("turnSmoothSpeed", &PlayerCharacterController::turnSmoothSpeed);
    type.Field("targetObjectPrefab", &PlayerCharacterController::targetObjectPrefab);
    type.Field("distanceToActivateByActivateKey", &PlayerCharacterController::distanceToActivateByActivateKey);
    type.Field("distanceToActivateByPickupKey", &PlayerCharacterController::distanceToActivateByPickupKey);
    type.Field("uiNotBlockForStandalone", &PlayerCharacterController::uiNotBlockForStandalone);
    type.Field("uiNotBlockForMobile", &PlayerCharacterController::uiNotBlockForMobile);
    type.Field("uiNotBlockForConsole", &PlayerCharacterController::uiNotBlockForConsole);
}

void PlayerCharacterController::OnCreate() {
    BaseStandardCharacterController::OnCreate();
    _physicFunctions = MakeControllerPhysicFunctions();
    InitCameras(FindOrAdd<IGameplayCameraController, DefaultGameplayCameraController>(
        [this](DefaultGameplayCameraController& added) {
            added.SetData(gameplayCameraPrefab, true, true, true, true);
        }));
    _buildAimController = &FindOrAdd<IBuildAimController, DefaultBuildAimController>(
        [this](DefaultBuildAimController& added) { added.SetData(*this, *this); });
    _buildAimController->Init();
    _areaSkillAimController = GetOrAddComponent<IAreaSkillAimController, DefaultAreaSkillAimController>();

    // The marker is optional and starts hidden. UpdateDestination shows it while there is a
    // destination, and must cope with a null _targetObject.
    if (targetObjectPrefab) {
        _targetObject = Instantiate(*targetObjectPrefab);
        _targetObject->SetActive(false);
    }
    CreateDetectors();
}

void PlayerCharacterController::CreateDetectors() {
    // A distance of 0 or less is replaced in the field itself, which has to happen before the
    // detectors are made from it. A value of 3 stays 3, while 0 becomes the game's own distance.
    if (distanceToActivateByActivateKey <= 0)
        distanceToActivateByActivateKey = CurrentGameInstance().conversationDistance;
    if (distanceToActivateByPickupKey <= 0)
        distanceToActivateByPickupKey = CurrentGameInstance().pickUpItemDistance;

    _activatableEntityDetector =
        NearbyEntityDetector::Create("_ActivatingEntityDetector", distanceToActivateByActivateKey);
    _activatableEntityDetector->findActivatableEntity = true;
    _activatableEntityDetector->findHoldActivatableEntity = true;

    _itemDropEntityDetector = NearbyEntityDetector::Create("_ItemDropEntityDetector", distanceToActivateByPickupKey);
    _itemDropEntityDetector->findPickupActivatableEntity = true;

    // This radius is just a start, as UpdateInput sets it anew from the current attack distance.
    _enemyEntityDetector = NearbyEntityDetector::Create("_EnemyEntityDetector", lockAttackTargetDistance);
    NearbyEntityDetector& enemies = *_enemyEntityDetector;
    enemies.findPlayer = enemies.findOnlyAlivePlayers = enemies.findPlayerToAttack = true;
    enemies.findMonster = enemies.findOnlyAliveMonsters = enemies.findMonsterToAttack = true;
}

// The marker and the detectors are objects that this class created, so it must destroy them
// itself. For a detector the owner is destroyed, since destroying the component alone would leave
// its object behind. A detector is null if CreateDetectors never ran.
void PlayerCharacterController::OnDestroy() {
    BaseStandardCharacterController::OnDestroy();
    Destroy(CacheTargetObject());
    for (const NearbyEntityDetector* detector :
         {_activatableEntityDetector, _itemDropEntityDetector, _enemyEntityDetector}) {
        if (detector)
            Destroy(&detector->Owner());
    }
}

// Nothing runs without an own character, so the steps below may use Character() unchecked.
// UpdateFollowTarget stands outside UpdateInput and is therefore still called while the HUD blocks
// the input.
void PlayerCharacterController::Update() {
    if (!HasOwnCharacter())
        return;
    BasePlayerCharacterEntity& character = Character();
    CacheGameplayCameraController()->SetFollowingEntityTransform(&CameraTargetTransform());
    LeadMinimapCamera();

    // Runs in each frame spent dead, not just the first, so orders that arrive meanwhile are
    // dropped too.
    if (character.IsDead()) {
        DropOrders();
        CancelBuild();
    }
    ShowSelectionOnHud(character.IsDead() ? nullptr : SelectedGameEntity());
    UpdateDestination();

    UpdateActionKeys();
    UpdateInput();
    UpdateFollowTarget();
    character.SetAimPosition(character.GetAttackAimPosition(_isLeftHandAttacking));
    character.SetSmoothTurnSpeed(turnSmoothSpeed);
}

// The marker is set before the arrival test, so it outlasts the destination by a frame. With a
// stopping distance of 0.3 the destination is forgotten once the character is less than 0.8 away.
// Without the margin, a character that halts right at its stopping distance would never pass the
// strict comparison.
void PlayerCharacterController::UpdateDestination() {
    constexpr float ARRIVAL_MARGIN = 0.5f;
    if (_targetObject) {
        _targetObject->SetActive(_destination.has_value());
        if (_destination)
            _targetObject->SetPosition(*_destination);
    }
    if (_destination &&
        Math::Distance(MovementTransform().Position(), *_destination) < StoppingDistance() + ARRIVAL_MARGIN)
        _destination.reset();
}

void PlayerCharacterController::DropOrders() {
    _destination.reset();
    _isFollowingTarget = false;
    ClearQueueUsingSkill();
}

bool PlayerCharacterController::IsPointerOverHud() const {
    return UISceneGameplay() && UISceneGameplay()->IsPointerOverUIObject();
}

// The platform's flag matters only while the HUD blocks. With the default flags a blocking panel
// stops the character on a console, but not on a mobile device or a desktop.
bool PlayerCharacterController::IsBlockedByHud() const {
    return IsHudBlocking() && !(IsOnMobile()    ? uiNotBlockForMobile
                                : IsOnConsole() ? uiNotBlockForConsole
                                                : uiNotBlockForStandalone);
}

// The camera switches are set before the early return, so a stopped frame also turns rotation and
// zoom off. Death is not part of isStopped, which lets the player look around while dead.
void PlayerCharacterController::UpdateInput() {
    // One frame more, so that the click or the key that closed a dialog does not reach the world.
    const bool isBlocked = IsBlockedByHud();
    // The exchange stores this frame's answer and yields the previous one. If the HUD blocks in
    // frame 7 but not in frame 8, wasBlocked still stops frame 8, and input returns in frame 9.
    const bool wasBlocked = std::exchange(_isBlockControllerLastFrame, isBlocked);
    const bool isStopped = isBlocked || wasBlocked || GenericUtils::IsFocusInputField();

    // On a touch screen it is a control of the HUD that turns the camera.
    const bool leadsCamera = !isStopped && (InputManager::UseMobileInput() || !IsPointerOverHud());
    IGameplayCameraController& camera = *CacheGameplayCameraController();
    camera.SetUpdateRotationX(false);
    camera.SetUpdateRotationY(false);
    // Not in the frame of the press: the pointer may have travelled far before the button went down in it, and that
    // is no drag.
    camera.SetUpdateRotation(leadsCamera && InputManager::GetButton("CameraRotate") &&
                             !InputManager::GetButtonDown("CameraRotate"));
    camera.SetUpdateZoom(leadsCamera);

    // An empty movement is handed over rather than simply returning, so that the last direction
    // given is not left standing.
    if (isStopped || Character().IsDead()) {
        Character().KeyMovement({}, MovementState::None);
        return;
    }
    if (!ConstructingBuildingEntity())
        UpdateKeyActions();
    // The search must reach at least as far as the weapon: with a lock distance of 10, an attack
    // distance of 3 gives 10 and one of 14 gives 14. It is redone here because the attack distance
    // can change during play.
    _enemyEntityDetector->detectingRadius = std::max(Character().GetAttackDistance(false), lockAttackTargetDistance);
    UpdateQueuedSkill();
    UpdatePointClickInput();
    UpdateWASDInput();
    Character().SetExtraMovementState(_gait);
}

void PlayerCharacterController::UpdateKeyActions() {
    // Hold is tested first, so one frame never triggers both a hold action and a normal
    // activation. The normal one waits for the release, when it is known that the key was not
    // held.
    if (_activateInput.IsHold()) {
        UseFirst(_activatableEntityDetector->holdActivatableEntities, &IHoldActivatableEntity::CanHoldActivate,
                 &IHoldActivatableEntity::OnHoldActivate);
    } else if (_activateInput.IsRelease()) {
        UseFirst(_activatableEntityDetector->activatableEntities, &IActivatableEntity::CanActivate,
                 &IActivatableEntity::OnActivate);
    }
    if (_pickupItemInput.IsPress()) {
        UseFirst(_itemDropEntityDetector->pickupActivatableEntities, &IPickupActivatableEntity::CanPickupActivate,
                 &IPickupActivatableEntity::OnPickupActivate);
    }
    // An empty magazine asks for a reload without any key, and asks again in each frame that still
    // finds it empty.
    if (_reloadInput.IsPress() || HasEmptyMagazine())
        ReloadAmmo();
    if (_findEnemyInput.IsPress())
        SelectNextEnemy();
    UseVehicleAndWeaponSetKeys();

    // Pressing the key of the current gait returns to None, while the other key switches directly:
    // Sprint, Walk, Walk gives sprinting, walking, None. If both go down in one frame, Sprint
    // wins.
    const auto toggle = [this](ExtraMovementState gait) { _gait = _gait == gait ? ExtraMovementState::None : gait; };
    if (InputManager::GetButtonDown("Sprint"))
        toggle(ExtraMovementState::IsSprinting);
    else if (InputManager::GetButtonDown("Walk"))
        toggle(ExtraMovementState::IsWalking);
}

// Steps through the detected enemies and wraps round. The index starts at -1, so with three
// enemies the presses pick 0, 1, 2, and then 3 is out of range and becomes 0. The old selection is
// cleared first, so landing on a null, hidden or dead entry leaves nothing selected.
void PlayerCharacterController::SelectNextEnemy() {
    const std::vector<Ref<BaseCharacterEntity>>& enemies = _enemyEntityDetector->characters;
    if (!HasIndex(enemies, ++_findingEnemyIndex))
        _findingEnemyIndex = 0;
    if (enemies.empty())
        return;
    SetTarget(nullptr, TargetActionType::Attack);
    if (BaseCharacterEntity* enemy = enemies[_findingEnemyIndex]; enemy && !enemy->IsHideOrDead()) {
        SetTarget(enemy, TargetActionType::Attack);
        TurnCharacterToEntity(SelectedGameEntity());
    }
}

// In 2D the axes map straight to x and y. Otherwise the direction follows the camera, or the world
// axes if there is no camera; there (1, 0, 1) is shortened to about (0.71, 0, 0.71), so that
// diagonals are no faster.
Vector3 PlayerCharacterController::GetMoveDirection(float horizontalInput, float verticalInput) const {
    if (CurrentGameInstance().Is2D())
        return {horizontalInput, verticalInput, 0};
    const SceneObject* camera = CacheGameplayCameraController()->CameraTransform();
    return camera ? GameplayUtils::GetDirectionByAxes(*camera, horizontalInput, verticalInput)
                  : Math::ClampLength(Vector3(horizontalInput, 0, verticalInput), 1);
}

void PlayerCharacterController::UpdateWASDInput() {
    if (controllerMode == PlayerCharacterControllerMode::PointClick)
        return;
    BasePlayerCharacterEntity& character = Character();
    const Vector3 direction = Math::Normalize(GetMoveDirection(InputManager::GetAxis("Horizontal", ReadsRawAxes()),
                                                               InputManager::GetAxis("Vertical", ReadsRawAxes())));
    // Steering by hand overrides earlier orders. A zero direction skips this block, so in Both
    // mode a destination set by a click survives until a movement key is used. With the default
    // distance a target 15 away is cleared and one at 14.9 is kept.
    if (direction != Vector3()) {
        HideNpcDialog();
        DropOrders();
        const BaseGameEntity* target = TargetGameEntity();
        if (target &&
            Math::Distance(EntityTransform().Position(), target->Owner().Position()) >= wasdClearTargetDistance)
            ClearTarget();
        if (!character.IsPlayingActionAnimation())
            character.SetLookRotation(Math::LookRotation(direction));
    }
    // This comes after DropOrders, so that whatever the attack orders is not wiped by movement in
    // the same frame.
    if (InputManager::GetButton("Attack"))
        UpdateWASDAttack();
    // Called with a zero direction too, so that letting go of the keys, or a jump while standing,
    // reaches the character.
    character.KeyMovement(direction, InputManager::GetButtonDown("Jump")
                                         ? MovementState::Forward | MovementState::IsJump
                                         : MovementState::Forward);
}

// Both steps are needed: StopMove halts the character now, and clearing the destination lets
// UpdateDestination hide the marker.
void PlayerCharacterController::UseBuildingItem() {
    _destination.reset();
    Character().StopMove();
    ShowConstructBuildingDialog();
}

// Uses the same list and test as the activate key in UpdateKeyActions, so the button shows when a
// release would find something to use. The two queries below mirror the hold and pick-up actions
// likewise; change each pair together.
bool PlayerCharacterController::ShouldShowActivateButtons() const {
    return FirstThat(_activatableEntityDetector->activatableEntities, &IActivatableEntity::CanActivate);
}

bool PlayerCharacterController::ShouldShowHoldActivateButtons() const {
    return FirstThat(_activatableEntityDetector->holdActivatableEntities, &IHoldActivatableEntity::CanHoldActivate);
}

bool PlayerCharacterController::ShouldShowPickUpButtons() const {
    return FirstThat(_itemDropEntityDetector->pickupActivatableEntities, &IPickupActivatableEntity::CanPickupActivate);
}

} // namespace Orvane
