/*
 * Finds what the crosshair points at and sends the result to the character, the HUD and the
 * camera. In battle mode the fire keys give a reach, the reach gives a point on the centre ray,
 * and a hit on the way may replace that point and become the selection. SendAim then passes
 * _aimTargetPosition on, so it depends on the target update having set it. The crosshair's spread
 * and the recoil both draw on the current crosshair setting, and the raycasts and overlaps reuse
 * member buffers, whose contents hold only until the next query.
 */
#include "control/shooter/ShooterPlayerCharacterController.h"

#include "control/input/InputManager.h"
#include "core/physics/PhysicUtils.h"
#include "engine/physics/Physics.h"
#include "engine/widgets/layout/UiRect.h"
#include "entities/DamageableHitBox.h"
#include "entities/IUnHittable.h"
#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"
#include "gamedata/skills/BaseSkill.h"
#include "ui/shell/hotkeys/UICharacterHotkeys.h"

namespace Orvane {

bool ShooterPlayerCharacterController::IsUsingHotkey() {
    return !InputManager::UseMobileInput() && UICharacterHotkeys::UsingHotkey();
}

bool ShooterPlayerCharacterController::IsInFront(Vector3 position) const {
    return _look.IsAhead(position - EntityTransform().Position());
}

// The steps build on one another: the keys decide the reach and the hand, the attack search may
// set the selection, and only an idle player with nothing selected looks for something to
// activate.
void ShooterPlayerCharacterController::UpdateTarget_BattleMode(bool isBlockController) {
    const Intent intent = ReadFireKeys(isBlockController);
    // The ray starts at the camera while the reach counts from the character, so the gap is added.
    // A reach of 20 with the camera's origin 3 away gives a ray of 23.
    const float distance = intent.reach + _look.centerOriginToCharacterDistance;
    _aimTargetPosition = _look.centerRay.PointAt(distance);
    FindAttackTarget(intent.isAttacking, distance);
    if (!intent.isAttacking && !SelectedGameEntity())
        FindActivatableTarget();

    ShowSelectionOnHud(SelectedGameEntity());
    Character().SetTargetEntity(SelectedGameEntity());
    UpdateAimAssist();
}

// There is nothing to fire at while building, and a build controller of another kind is simply not
// told of the look.
void ShooterPlayerCharacterController::UpdateTarget_BuildMode(bool) {
    _camera->SetEnableAimAssist(false);
    if (auto* buildAim = dynamic_cast<IShooterBuildAimController*>(BuildAimController()))
        buildAim->UpdateCameraLookData(_look);
}

// Stores the presses for the input update and returns whether an attack is meant and how far it
// reaches. While a hotkey is being aimed the default intent is returned, and the button must come
// up before it can fire.
ShooterPlayerCharacterController::Intent ShooterPlayerCharacterController::ReadFireKeys(bool isBlockController) {
    if (IsUsingHotkey()) {
        _mustReleaseFireKey = true;
        return {};
    }

    BasePlayerCharacterEntity& character = Character();
    _tempPressAttackRight = !isBlockController && GetPrimaryAttackButton();
    // The secondary button has two uses. With a weapon ability it switches that, on the frame of
    // the press; without one it fires the left hand's weapon for as long as it is held.
    _tempPressAttackLeft = !isBlockController && !_weaponAbility && _leftHandWeapon && GetSecondaryAttackButton();
    _tempPressWeaponAbility = !isBlockController && _weaponAbility && GetSecondaryAttackButtonDown();
    const bool isFiring = _tempPressAttackRight || _tempPressAttackLeft;
    // The hand is fixed while an attack or skill runs, so that its aim does not jump to the other
    // side. If both buttons are down, the right hand wins.
    if (isFiring && !character.IsAttacking() && !character.IsUsingSkill())
        _isLeftHandAttacking = !_tempPressAttackRight;

    // The skill in use sets the reach before a queued one, and that before the weapon. A skill
    // that is no attack is passed over.
    if (const BaseSkill* skill = character.IsUsingSkill() ? character.UsingSkill() : nullptr;
        skill && skill->IsAttack())
        return {true, skill->GetCastDistance(character, character.UsingSkillLevel(), _isLeftHandAttacking)};
    if (const UsingSkillData& queued = QueueUsingSkill(); queued.skill && queued.skill->IsAttack())
        return {true, queued.skill->GetCastDistance(character, queued.level, _isLeftHandAttacking)};
    return {isFiring, character.GetAttackDistance(_isLeftHandAttacking)};
}

// Takes the first hit that passes every test as the selection. If none does, the selection and the
// far aim point stay as they were.
void ShooterPlayerCharacterController::FindAttackTarget(bool isAttacking, float distance) {
    using namespace Engine::Layers;
    const LayerMask mask = ~(LayerMask::Of(TRANSPARENT_EFFECTS) | LayerMask::Of(IGNORE_RAYCAST) | LayerMask::Of(WATER));
    const int count = PhysicUtils::SortedRaycastNonAlloc3D(_look.centerRay, _raycasts, distance, mask);
    for (const Engine::RaycastHit& hit : std::span(_raycasts).first(count)) {
        const auto* box = hit.object->GetComponent<DamageableHitBox>();
        // The front test matters when the character turns to the view: something between it and
        // the camera lies on the ray but cannot be faced. The dead are skipped only during an
        // attack, so that an idle player can still select a body.
        if (!box || !box->Entity() || box->Entity() == &Character() || box->IsHide() ||
            hit.object->GetComponent<IUnHittable>() || (turnForwardWhileDoingAction && !IsInFront(hit.point)) ||
            (isAttacking && box->IsDead()))
            continue;
        // An entity that this player cannot harm is still selected, but the aim point stays at the
        // end of the ray.
        if (box->CanReceiveDamageFrom(Character().GetInfo()))
            _aimTargetPosition = hit.point;
        _selectedEntity = box->Entity();
        return;
    }
}

// The ray is only a first, generous limit. Each hit must then lie within the entity's own
// activation distance, measured from the character and not from the camera.
void ShooterPlayerCharacterController::FindActivatableTarget() {
    const int count = PhysicUtils::SortedRaycastNonAlloc3D(
        _look.centerRay, _raycasts, _look.centerOriginToCharacterDistance + findTargetRaycastDistance,
        CurrentGameInstance().GetTargetLayerMask());
    for (const Engine::RaycastHit& hit : std::span(_raycasts).first(count)) {
        const auto* part = hit.object->GetComponent<IGameEntity>();
        BaseGameEntity* entity = part && !hit.object->GetComponent<IUnHittable>() ? part->Entity() : nullptr;
        const auto* activatable = Cast<IBaseActivatableEntity>(entity);
        if (activatable && entity != &Character() && !entity->IsHide() &&
            Math::Distance(EntityTransform().Position(), hit.point) <= activatable->GetActivatableDistance()) {
            _selectedEntity = entity;
            return;
        }
    }
}

void ShooterPlayerCharacterController::UpdateAimAssist() {
    const bool isFiring = _tempPressAttackRight || _tempPressAttackLeft;
    // Assist stops as soon as something damageable is selected, for the crosshair is then on a
    // target already.
    _camera->SetEnableAimAssist(enableAimAssist && (isFiring || !aimAssistOnFireOnly) &&
                                !Cast<IDamageableEntity>(SelectedGameEntity()));
    _camera->SetEnableAimAssistX(enableAimAssistX);
    _camera->SetEnableAimAssistY(enableAimAssistY);
    _camera->SetAimAssistPlayer(aimAssistCharacter);
    _camera->SetAimAssistBuilding(aimAssistBuilding);
    _camera->SetAimAssistHarvestable(aimAssistHarvestable);
    _camera->SetAimAssistRadius(aimAssistRadius);
    _camera->SetAimAssistXSpeed(aimAssistXSpeed);
    _camera->SetAimAssistYSpeed(aimAssistYSpeed);
    // The same angle as in IsAhead, so the assist and the target search agree on what counts as in
    // front.
    _camera->SetAimAssistMaxAngleFromFollowingTarget(CameraLookData::IN_FRONT_ANGLE);
}

// Sends the exact point when the body faces the view or is made to turn to it. A body yaw of 10
// and a view yaw of 20 differ by 10, under the limit of 15, so the point is sent.
void ShooterPlayerCharacterController::SendAim() {
    constexpr float FACING_ANGLE = 15;
    BasePlayerCharacterEntity& character = Character();
    const Vector3 body = EntityTransform().EulerAngles();
    const Vector3 view = _camera->CameraTransform() ? _camera->CameraTransform()->EulerAngles() : body;
    if (Mode() == ControllerMode::Combat || turnForwardWhileDoingAction || std::abs(body.y - view.y) < FACING_ANGLE) {
        character.SetAimPosition(character.GetAttackAimPosition(_isLeftHandAttacking, _aimTargetPosition));
    } else {
        // The body faces elsewhere, so the shot follows the body's yaw and takes only the pitch
        // from the view.
        const Vector3 direction = Math::Euler(view.x, body.y, body.z) * Math::FORWARD;
        character.SetAimPosition(character.GetAttackAimPositionByDirection(_isLeftHandAttacking, direction, false));
    }
}

// An attack is shown over two frames, each flag handing over to the next, before the spread goes
// back to following the movement.
void ShooterPlayerCharacterController::UpdateCrosshair() {
    const CrosshairSetting& setting = _currentCrosshairSetting;
    if (std::exchange(_updateAttackingCrosshair, false)) {
        UpdateCrosshair(setting, true, setting.expandPerFrameWhileAttacking);
        _updateAttackedCrosshair = true;
    } else if (std::exchange(_updateAttackedCrosshair, false)) {
        UpdateCrosshair(setting, true, setting.shrinkPerFrameWhenAttacked);
    } else {
        const bool isMoving = HasDirectionMovement(_movementState) || Has(_movementState, MovementState::IsJump);
        UpdateCrosshair(setting, false, isMoving ? setting.expandPerFrameWhileMoving : -setting.shrinkPerFrame);
    }
}

void ShooterPlayerCharacterController::UpdateCrosshair(const CrosshairSetting& setting, bool isAttack, float power) {
    if (!crosshairRect)
        return;
    // A building being placed needs the crosshair, so it is shown then even if the weapon or the
    // player hides it.
    crosshairRect->Owner().SetActive(ConstructingBuildingEntity() || !(setting.hidden || _hideCrosshair));
    const float spread = _currentCrosshairSize.x + power;
    // Only an attack may leave the range. From 50 with a power of 20 and a maximum of 60 it
    // reaches 70, and the first ordinary frame brings it back to 60 or less.
    _currentCrosshairSize = Vector2(isAttack ? spread : Math::Clamp(spread, setting.minSpread, setting.maxSpread));
    crosshairRect->SetSizeDelta(_currentCrosshairSize);
}

// Standing still, only crawling and crouching change the rate, and otherwise it is 1. On the move,
// being under water outranks the gait.
float ShooterPlayerCharacterController::RecoilRate() const {
    using enum ExtraMovementState;
    const ExtraMovementState extra = _extraMovementState;
    if (!HasDirectionMovement(_movementState))
        return extra == IsCrawling ? recoilRateWhileCrawling : extra == IsCrouching ? recoilRateWhileCrouching : 1;
    if (Has(Character().GetMovementState(), MovementState::IsUnderWater))
        return recoilRateWhileSwimming;
    return extra == IsWalking     ? recoilRateWhileWalking
           : extra == IsSprinting ? recoilRateWhileSprinting
                                  : recoilRateWhileMoving;
}

// With recoilX 2, recoilY 3 and a rate of 0.5, the view goes up by 1.5 and sideways by a random
// amount between -1 and 1. The upward part is the first argument of the camera's Recoil.
void ShooterPlayerCharacterController::UpdateRecoil() {
    const float sideways = _currentCrosshairSetting.recoilX * RecoilRate();
    const float upward = _currentCrosshairSetting.recoilY * RecoilRate();
    if (upward > 0 || sideways > 0)
        _camera->Recoil(upward, Random::Range(-sideways, sideways));
}

int ShooterPlayerCharacterController::OverlapObjects(Vector3 position, float distance, LayerMask layerMask) {
    return Engine::Physics::OverlapSphere(position, distance, _overlapColliders, layerMask);
}

// Compares addresses, so it looks for this very object and not for one like it.
bool ShooterPlayerCharacterController::FindTarget(const SceneObject& target, float actDistance, LayerMask layerMask) {
    const int count = OverlapObjects(EntityTransform().Position(), actDistance, layerMask);
    return std::ranges::any_of(std::span(_overlapColliders).first(count),
                               [&](const Engine::Collider* collider) { return &collider->Owner() == &target; });
}

} // namespace Orvane
