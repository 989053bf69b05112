#pragma once

#include "core/Vocabulary.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/CapsuleMover.h"

namespace Orvane {

/// Walks a capsule about by the movement axes, to try cameras and on-screen controls without a game.
class CameraAndInputDemo : public Component {
public:
    Ref<Engine::CapsuleMover> character;
    Ref<Engine::Camera> controlleringCamera;
    float moveSpeed = 5;

    static void Describe(TypeBuilder<CameraAndInputDemo>& type);

protected:
    void OnStart() override;
    void Update() override;

private:
    Vector3 _fallVelocity;
};

} // namespace Orvane
