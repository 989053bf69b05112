#pragma once

#include "core/Vocabulary.h"

namespace Orvane::Engine {
class Camera;
class RigidBody;
} // namespace Orvane::Engine

namespace Orvane {

/// Lets whoever runs a server with a screen walk about its map. It is a plain body, which no client sees.
class ServerCharacter : public Component {
public:
    /// The keys steer relative to it.
    Ref<Engine::Camera> controlCamera;
    /// Rising or falling faster than this is being off the ground.
    float groundingDistance = 0.1f;
    float jumpHeight = 2;
    float gravityRate = 1;
    /// In degrees a second.
    float angularSpeed = 120;
    float moveSpeed = 8;

    static void Describe(TypeBuilder<ServerCharacter>& type);

    float CalculateJumpVerticalSpeed() const;

protected:
    void OnCreate() override;
    void Update() override;
    void FixedUpdate() override;

private:
    Ref<Engine::RigidBody> _body;
    Vector3 _moveDirection;
    bool _isJumping = false;
    bool _isGrounded = false;
};

} // namespace Orvane
