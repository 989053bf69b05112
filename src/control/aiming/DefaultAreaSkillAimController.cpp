/*
 * Finds the point an area skill is aimed at, limits it to the skill's reach from the character,
 * drops it to the ground and moves the marker there. The marker is made on the first update that
 * needs it and lives until aiming finishes or the component is destroyed.
 */
#include "control/aiming/DefaultAreaSkillAimController.h"

#include "control/BasePlayerCharacterController.h"
#include "control/input/InputManager.h"
#include "core/GameplayUtils.h"
#include "core/physics/PhysicUtils.h"
#include "engine/graphics/Camera.h"
#include "gamedata/GameInstance.h"
#include "gamedata/skills/BaseAreaSkill.h"

namespace Orvane {

AimPosition DefaultAreaSkillAimController::UpdateAimControls(Vector2 aimAxes, const BaseAreaSkill& skill,
                                                             int skillLevel) {
    // IsAiming compares against this: an update in frame 10 counts in frames 10 and 11, but not in
    // 12.
    _lastUpdateFrame = Time::FrameCount();
    if (!_targetObject && skill.targetObjectPrefab) {
        _targetObject = Instantiate(*skill.targetObjectPrefab);
        _targetObject->SetActive(true);
    }

    std::array<Engine::RaycastHit, 32> hits;
    const Vector3 ground = PhysicUtils::FindGroundedPosition(
        AimedPoint(aimAxes, skill.castDistance.GetAmount(skillLevel)), hits, GROUND_DETECTION_DISTANCE,
        GameInstance::Singleton()->GetAreaSkillGroundDetectionLayerMask());
    if (_targetObject)
        _targetObject->SetPosition(ground);
    return AimPosition::CreatePosition(ground);
}

Vector3 DefaultAreaSkillAimController::AimedPoint(Vector2 aimAxes, float castDistance) const {
    const Vector3 character = BasePlayerCharacterController::EntityTransform().Position();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera)
        return character;
    if (InputManager::UseMobileInput()) {
        const Vector3 direction = GameplayUtils::GetDirectionByAxes(camera->Owner(), aimAxes.x, aimAxes.y);
        // A direction of length 0.5 with a reach of 10 aims 5 units away; lengths above 1 count as
        // 1.
        return character + Math::ClampLength(direction, 1) * castDistance;
    }

    Vector3 cursor = GameplayUtils::CursorWorldPosition(*camera, CursorPosition());
    // Gives the cursor the character's depth, so that depth uses up none of the reach.
    if (GameInstance::Singleton()->Is2D())
        cursor.z = character.z;
    return GameplayUtils::ClampPosition(character, cursor, castDistance);
}

Vector3 DefaultAreaSkillAimController::CursorPosition() const {
    return InputManager::MousePosition();
}

} // namespace Orvane
