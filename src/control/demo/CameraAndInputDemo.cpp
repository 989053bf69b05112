/*
 * Moves a capsule relative to a camera, reading the axes through InputManager and adding gravity
 * by hand.
 */
#include "control/demo/CameraAndInputDemo.h"

#include "control/input/InputManager.h"
#include "core/GenericUtils.h"
#include "engine/physics/Physics.h"

namespace Orvane {

void CameraAndInputDemo::Describe(TypeBuilder<CameraAndInputDemo>& type) {
    type.Field("character", &CameraAndInputDemo::character);
    type.Field("controlleringCamera", &CameraAndInputDemo::controlleringCamera);
    type.Field("moveSpeed", &CameraAndInputDemo::moveSpeed);
}

void CameraAndInputDemo::OnStart() {
    // A process-wide switch: on a desktop the devices are now ignored unless useNonMobileInput is
    // set too.
    InputManager::useMobileInputOnNonMobile = true;
}

void CameraAndInputDemo::Update() {
    const float deltaTime = Time::DeltaTime();
    const SceneObject& view = controlleringCamera->Owner();
    const Vector3 direction = view.Forward() * InputManager::GetAxis("Vertical", false) +
                              view.Right() * InputManager::GetAxis("Horizontal", false);
    const Vector3 velocity = GenericUtils::GetXZ(direction) * moveSpeed * 1000.0f * deltaTime;
    // Standing on the ground discards the gathered speed, yet one frame of gravity is still added,
    // which keeps pressing the capsule down. At -10 and 0.02 s that is -0.2, growing to -0.4 and
    // -0.6 in the air.
    _fallVelocity = (character->IsGrounded() ? Vector3() : _fallVelocity) + Engine::Physics::Gravity() * deltaTime;
    character->Move((velocity + _fallVelocity) * deltaTime);
}

} // namespace Orvane
