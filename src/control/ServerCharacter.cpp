/*
 * Moves a rigid body by keys relative to a camera, with jumping and its own gravity. Update reads
 * the input each frame and stores a direction and a jump request, which FixedUpdate turns into
 * velocity. Contacts set the grounded flag, and vertical speed clears it.
 */
#include "control/ServerCharacter.h"

#include "control/input/InputManager.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace Orvane {

void ServerCharacter::Describe(TypeBuilder<ServerCharacter>& type) {
    type.Field("controlCamera", &ServerCharacter::controlCamera);
    type.Field("groundingDistance", &ServerCharacter::groundingDistance);
    type.Field("jumpHeight", &ServerCharacter::jumpHeight);
    type.Field("gravityRate", &ServerCharacter::gravityRate);
    type.Field("angularSpeed", &ServerCharacter::angularSpeed);
    type.Field("moveSpeed", &ServerCharacter::moveSpeed);
}

// With gravity at -9.81, a rate of 1 and a height of 2 this is the root of 39.24, about 6.26. The
// maximum keeps upward gravity from giving the root of a negative number.
float ServerCharacter::CalculateJumpVerticalSpeed() const {
    return std::sqrt(std::max(gravityRate * jumpHeight * -2 * Engine::Physics::Gravity().y, 0.0f));
}

void ServerCharacter::OnCreate() {
    _body = GetOrAddComponent<Engine::RigidBody>();
    _body->useGravity = false;
    Engine::ContactEvents::Of(Owner()).onCollision.Add(
        this, [this](const Engine::Collision& collision) { _isGrounded |= collision.impulse.y > 0; });
}

void ServerCharacter::Update() {
    Vector3 direction;
    if (controlCamera) {
        direction = controlCamera->Owner().Forward() * InputManager::GetAxis("Vertical", false) +
                    controlCamera->Owner().Right() * InputManager::GetAxis("Horizontal", false);
    }
    _moveDirection = Math::Normalize(Vector3(direction.x, 0, direction.z));
    if (_isGrounded && _moveDirection == Vector3())
        _body->SetVelocity({0, _body->Velocity().y, 0});
    // Kept until a physics step uses it, since a press lasts one frame and that frame may have no
    // step.
    _isJumping |= _isGrounded && InputManager::GetButtonDown("Jump");
}

void ServerCharacter::FixedUpdate() {
    Vector3 velocity = _body->Velocity();
    if (_moveDirection != Vector3()) {
        // Going from -8 to 8 at a moveSpeed of 8 takes two steps, through 0. The vertical part is
        // dropped, so steering does not alter a fall.
        const Vector3 change = glm::clamp(_moveDirection * moveSpeed - velocity, -moveSpeed, moveSpeed);
        velocity += Vector3(change.x, 0, change.z);
        Owner().SetRotation(Math::RotateTowards(Owner().Rotation(), Math::LookRotation(_moveDirection),
                                                angularSpeed * Time::DeltaTime()));
    }
    if (_isGrounded && std::exchange(_isJumping, false))
        velocity.y = CalculateJumpVerticalSpeed();
    if (std::abs(velocity.y) > groundingDistance)
        _isGrounded = false;
    _body->SetVelocity(velocity);
    // Replaces the body's own gravity, switched off in OnCreate, so that gravityRate can scale it.
    _body->AddForce({0, Engine::Physics::Gravity().y * _body->Mass() * gravityRate, 0});
}

} // namespace Orvane
