/*
 * Turns mouse input into targets to follow and points to walk to. UpdatePointClickInput judges
 * each press: a long still one goes to TargetHeldEntity, and a short clean one to Click, which
 * takes the first usable entity or the ground. SetTarget and ClearTarget keep the controller's
 * target and the character's in step, while the selection is kept apart so that a second click can
 * be told from a first.
 */
#include "control/click/PlayerCharacterController.h"

#include "control/input/InputManager.h"
#include "entities/ActivatableEntities.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"

namespace Orvane {

void PlayerCharacterController::UpdatePointClickInput() {
    if (controllerMode == PlayerCharacterControllerMode::WASD)
        return;
    if (ConstructingBuildingEntity() || UICharacterHotkeys::UsingHotkey()) {
        // The press that ends the aiming is not also a click on the ground.
        _press.isSpoiled = true;
        _lastPointer = InputManager::MousePosition();
        _wasOverHud = true;
        return;
    }

    const bool isOverHud = IsPointerOverHud();
    const Vector3 pointer = InputManager::MousePosition();
    // A press starts out spoiled if the pointer was over the HUD in the previous call and has not
    // moved since, so a panel that closes under the pointer does not let the press through to the
    // world.
    if (InputManager::GetMouseButtonDown(0))
        _press = {pointer, Time::UnscaledNow(), _wasOverHud && pointer == _lastPointer};
    _lastPointer = pointer;
    _wasOverHud = isOverHud;
    const bool isDragged =
        Math::SqrLength(InputManager::MousePosition() - _press.position) > DETECT_MOUSE_DRAG_DISTANCE_SQUARED;
    // Unscaled time keeps the hold duration the same when the game's time is slowed or stopped.
    const bool isHeld = Time::UnscaledNow() - _press.time > DETECT_MOUSE_HOLD_DURATION;
    // Once spoiled, a press stays so until the next one: dragging away and back, or crossing the
    // HUD, does not end in a click.
    _press.isSpoiled |= isOverHud || isDragged || isHeld;
    const bool isReleased = InputManager::GetMouseButtonUp(0);
    if (isOverHud || (!isReleased && !InputManager::GetMouseButton(0)))
        return;

    // The selection is kept, because SetTarget compares against it to recognise a second click on
    // the same entity.
    ClearTarget(true);
    // Lets FollowActivatable act once more, even on the same entity.
    _didActionOnTarget = false;
    Vector3 worldPosition2D;
    if (isHeld && !isDragged) {
        TargetHeldEntity(FindClickObjects(worldPosition2D));
    } else if (isReleased && !_press.isSpoiled && CacheGameplayCameraController()->GetCamera()) {
        const int hitCount = FindClickObjects(worldPosition2D);
        // In 2D a click that hits nothing still yields a point to walk to; otherwise such a click
        // does nothing more.
        if (!Click(hitCount) && CurrentGameInstance().Is2D()) {
            ClearTarget();
            ClickGround(worldPosition2D);
        }
    }
}

// Without a camera this returns 0 and leaves the position unset, so a caller that needs the
// position must check the camera first.
int PlayerCharacterController::FindClickObjects(Vector3& worldPosition2D) {
    constexpr float CLICK_RAY_LENGTH = 100;
    const Engine::Camera* camera = CacheGameplayCameraController()->GetCamera();
    if (!camera)
        return 0;
    return _physicFunctions->RaycastPickObjects(*camera, InputManager::MousePosition(),
                                                CurrentGameInstance().GetTargetLayerMask(), CLICK_RAY_LENGTH,
                                                worldPosition2D);
}

void PlayerCharacterController::TargetHeldEntity(int hitCount) {
    for (int index = 0; index < hitCount; ++index) {
        auto* entity = _physicFunctions->GetRaycastObject(index)->GetComponent<IHoldActivatableEntity>();
        if (entity && entity->CanHoldActivate()) {
            SetTarget(entity, TargetActionType::HoldClickActivate);
            _isFollowingTarget = true;
            return;
        }
    }
}

// Goes through the hits in order. A trigger that cannot be targeted is passed over, while anything
// solid ends the search as ground. False means that nothing took the click.
bool PlayerCharacterController::Click(int hitCount) {
    for (int index = 0; index < hitCount; ++index) {
        if (TryTargetClicked(*_physicFunctions->GetRaycastObject(index)))
            return true;
        if (!_physicFunctions->GetRaycastIsTrigger(index)) {
            _selectedEntity = nullptr;
            ClickGround(_physicFunctions->GetRaycastPoint(index));
            return true;
        }
    }
    return false;
}

bool PlayerCharacterController::TryTargetClicked(const SceneObject& object) {
    auto* entity = object.GetComponent<ITargetableEntity>();
    if (!entity || entity->NotBeingSelectedOnClick())
        return false;

    // The order sets the priority: activate, pick up, attack. An entity that cannot be activated
    // now may still qualify for one of the others.
    const auto* activatable = dynamic_cast<IActivatableEntity*>(entity);
    const auto* pickup = dynamic_cast<IPickupActivatableEntity*>(entity);
    const auto* damageable = dynamic_cast<IDamageableEntity*>(entity);
    if (activatable && activatable->CanActivate())
        SetTarget(entity,
                  activatable->ShouldBeAttackTarget() ? TargetActionType::Attack : TargetActionType::ClickActivate);
    else if (pickup && pickup->CanPickupActivate())
        SetTarget(entity, TargetActionType::ClickActivate);
    else if (damageable && !damageable->IsHideOrDead())
        SetTarget(entity, TargetActionType::Attack);
    else
        return false;
    _isFollowingTarget = true;
    return true;
}

void PlayerCharacterController::ClickGround(Vector3 position) {
    HideNpcDialog();
    ClearQueueUsingSkill();
    _isFollowingTarget = false;
    // During an action animation the click does not move the character; at most it breaks off a
    // cast.
    if (!Character().IsPlayingActionAnimation())
        OnPointClickOnGround(position);
    else if (pointClickInterruptCastingSkill)
        Character().InterruptCastingSkill();
}

void PlayerCharacterController::OnPointClickOnGround(Vector3 targetPosition) {
    if (Math::Distance(MovementTransform().Position(), targetPosition) <= MIN_START_MOVE_DISTANCE)
        return;
    _destination = targetPosition;
    Character().PointClickMovement(targetPosition);
}

// In WASD mode with the check on, only the action type and the selection change. Otherwise the
// entity becomes the target at once if the settings or the entity allow it, or if it was already
// selected; if not, the first click merely selects it.
void PlayerCharacterController::SetTarget(ITargetableEntity* entity, TargetActionType targetActionType,
                                          bool checkControllerMode) {
    const bool onlyNotesAction = checkControllerMode && controllerMode == PlayerCharacterControllerMode::WASD;
    // Transforms are compared because the same object may be reached through different interfaces.
    // This has to be worked out before the selection is overwritten at the end.
    const bool wasSelected =
        entity && SelectedEntity() && entity->EntityTransform() == SelectedEntity()->EntityTransform();
    const bool becomesTarget =
        pointClickSetTargetImmediately || wasSelected || (entity && entity->SetAsTargetInOneClick());
    if (onlyNotesAction || becomesTarget) {
        _targetActionType = targetActionType;
        _destination.reset();
    }
    if (!onlyNotesAction && becomesTarget) {
        _targetEntity = entity;
        Character().SetTargetEntity(TargetGameEntity());
    }
    _selectedEntity = entity;
}

void PlayerCharacterController::ClearTarget(bool exceptSelectedTarget) {
    if (!exceptSelectedTarget)
        _selectedEntity = nullptr;
    _targetEntity = nullptr;
    _targetActionType = TargetActionType::ClickActivate;
    // Without this, a new pursuit leading to the same point would be taken for a repeat and send
    // no move.
    _previousPointClickPosition.reset();
    if (PlayingCharacterEntity())
        Character().SetTargetEntity(nullptr);
}

} // namespace Orvane
