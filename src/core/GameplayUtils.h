#pragma once

#include "core/DirectionType2D.h"
#include "core/MovementState.h"
#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Camera;
}

/// The geometry that movement, aiming, animation and building share. Angles are in degrees.
namespace Orvane::GameplayUtils {

/// What the cursor points at in 3D; in 2D, or when it points at nothing, the screen point taken into the world.
Vector3 CursorWorldPosition(const Engine::Camera& camera, Vector3 cursorPosition, float distance = 100);
/// Turns the input axes into a direction to move in, relative to the camera in 3D.
Vector3 GetDirectionByAxes(const SceneObject& cameraTransform, float xAxis, float yAxis);
/// The bounds of the object's collider, relative to its position; empty without one.
Bounds MakeLocalBoundsByCollider(const SceneObject& transform);

/// Pulls a position back to within a distance of the centre.
Vector3 ClampPosition(Vector3 centerPosition, Vector3 validatingPosition, float distance);
/// The same on the level of the centre.
Vector3 ClampPositionXZ(Vector3 centerPosition, Vector3 validatingPosition, float distance);

/// A zero direction faces down.
DirectionType2D GetDirectionTypeByVector2(Vector2 direction);
/// Which of eight ways an entity moves, as seen from where it faces.
MovementState GetMovementStateByDirection(Vector3 moveDirection, Vector3 entityForward);
/// The same without the diagonals.
MovementState GetStraightlyMovementStateByDirection(Vector3 moveDirection, Vector3 entityForward);

float BoundsDistance(const Bounds& a, const Bounds& b);
float BoundsDistance(const Bounds& a, Vector3 point);

/// The angle above the X axis, in the XY plane.
float GetPitchByDirection(Vector3 direction);
float GetPitchBetween(Vector3 origin, Vector3 target);

} // namespace Orvane::GameplayUtils
