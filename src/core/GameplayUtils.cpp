/*
 * Turns cursor positions, input axes and directions into the points, facings and movement states
 * that gameplay works with. Several functions ask GameInstance whether the game is 2D and choose
 * their plane by that, so the singleton must exist before they are called. The two movement
 * classifiers share one table walk and differ only in their sectors; the rest is plain vector
 * arithmetic.
 */
#include "core/GameplayUtils.h"

#include "core/GenericUtils.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Physics.h"
#include "gamedata/GameInstance.h"

namespace Orvane::GameplayUtils {
namespace {

/// Both ends are included, and of two sectors that share an end the first has it.
struct MovementSector {
    float from;
    float to;
    MovementState state;
};

// The angle runs from the movement to the facing, about the up axis, and the first sector that
// holds it wins. The order of a table therefore decides its shared ends: None comes back only when
// no sector fits.
MovementState ClassifyMovement(Vector3 moveDirection, Vector3 entityForward,
                               std::initializer_list<MovementSector> sectors) {
    const float angle = Math::SignedAngle(moveDirection, entityForward, Math::UP);
    for (const auto& [from, to, state] : sectors) {
        if (angle >= from && angle <= to)
            return state;
    }
    return MovementState::None;
}

} // namespace

Vector3 CursorWorldPosition(const Engine::Camera& camera, Vector3 cursorPosition, float distance) {
    if (const GameInstance& game = *GameInstance::Singleton(); !game.Is2D()) {
        const Ray ray = camera.ScreenPointToRay(cursorPosition);
        // A ray that hits nothing falls through to the conversion used in 2D.
        if (const auto hit = Engine::Physics::Raycast(ray.origin, ray.direction, distance, game.GetTargetLayerMask()))
            return hit->point;
    }
    return camera.ScreenToWorldPoint(cursorPosition);
}

Vector3 GetDirectionByAxes(const SceneObject& cameraTransform, float xAxis, float yAxis) {
    if (GameInstance::Singleton()->Is2D())
        return {xAxis, yAxis, 0};
    // Dropping the height before normalizing keeps the speed the same however far the camera looks
    // down. The clamp then stops a diagonal: axes of 1 and 1 would give a length of about 1.41.
    const Vector3 forward = Math::Normalize(GenericUtils::GetXZ(cameraTransform.Forward()));
    const Vector3 right = Math::Normalize(GenericUtils::GetXZ(cameraTransform.Right()));
    return Math::ClampLength(forward * yAxis + right * xAxis, 1);
}

Bounds MakeLocalBoundsByCollider(const SceneObject& transform) {
    for (const Engine::Collider* collider : transform.GetComponents<Engine::Collider>()) {
        // An object may carry colliders of both kinds; the first that matches the game's dimension
        // is used.
        if (collider->Is2D() == GameInstance::Singleton()->Is2D()) {
            const Bounds bounds = collider->GetBounds();
            return {bounds.center - transform.Position(), bounds.size};
        }
    }
    return {};
}

Vector3 ClampPosition(Vector3 centerPosition, Vector3 validatingPosition, float distance) {
    const Vector3 offset = validatingPosition - centerPosition;
    // Comparing squares spares a root for positions already in range, and a zero offset never
    // reaches the division. With the centre at the origin and a distance of 5, (6, 8, 0) has 100 >
    // 25 and becomes (3, 4, 0).
    if (Math::SqrLength(offset) > distance * distance)
        return centerPosition + offset / Math::Length(offset) * distance;
    return validatingPosition;
}

Vector3 ClampPositionXZ(Vector3 centerPosition, Vector3 validatingPosition, float distance) {
    // The height is replaced before the distance is measured, so a difference in height uses up
    // none of it.
    return ClampPosition(centerPosition, {validatingPosition.x, centerPosition.y, validatingPosition.z}, distance);
}

DirectionType2D GetDirectionTypeByVector2(Vector2 direction) {
    using enum DirectionType2D;
    float angle = Math::SignedAngle(direction, Vector2(0, -1));
    if (angle < 0)
        angle += 360;
    // Down is centred on 0, so only half of its sector lies here and the rest lies past 337.5,
    // where the loop ends without a match. An angle of 90 passes 22.5 and 67.5 and stops at 112.5,
    // which is Left.
    float sectorEnd = 22.5f;
    for (const DirectionType2D facing : {Down, DownLeft, Left, UpLeft, Up, UpRight, Right, DownRight}) {
        if (angle <= sectorEnd)
            return facing;
        sectorEnd += 45;
    }
    return Down;
}

MovementState GetMovementStateByDirection(Vector3 moveDirection, Vector3 entityForward) {
    using enum MovementState;
    // Forward is listed first and so owns both 30 and -30, while 45 gives Forward and Left
    // together. Backward is split in two because the angle changes sign behind the entity.
    return ClassifyMovement(moveDirection, entityForward,
                            {{-30, 30, Forward},
                             {30, 60, Forward | Left},
                             {60, 120, Left},
                             {120, 150, Backward | Left},
                             {150, 360, Backward},
                             {-360, -150, Backward},
                             {-150, -120, Backward | Right},
                             {-120, -60, Right},
                             {-60, -30, Forward | Right}});
}

MovementState GetStraightlyMovementStateByDirection(Vector3 moveDirection, Vector3 entityForward) {
    using enum MovementState;
    // Forward owns 60 and -60. At 120 Left comes before Backward, but at -120 Backward comes
    // before Right.
    return ClassifyMovement(
        moveDirection, entityForward,
        {{-60, 60, Forward}, {60, 120, Left}, {120, 360, Backward}, {-360, -120, Backward}, {-120, -60, Right}});
}

float BoundsDistance(const Bounds& a, const Bounds& b) {
    // Measures between the point of each box nearest to the other's centre.
    return Math::Distance(a.ClosestPoint(b.center), b.ClosestPoint(a.center));
}

float BoundsDistance(const Bounds& a, Vector3 point) {
    return Math::Distance(a.ClosestPoint(point), point);
}

float GetPitchByDirection(Vector3 direction) {
    // Taking both components keeps the quadrant: (1, 1) gives 45 and (-1, 1) gives 135. The z
    // component plays no part.
    return std::atan2(direction.y, direction.x) * Math::RAD_TO_DEG;
}

float GetPitchBetween(Vector3 origin, Vector3 target) {
    return GetPitchByDirection(Math::Normalize(target - origin));
}

} // namespace Orvane::GameplayUtils
