#pragma once

#include "core/Vocabulary.h"
#include "engine/graphics/Camera.h"

namespace Orvane {

/// One step of a follower's glide across the screen.
struct UIFollowWorldPositionJob {
    Vector2 wantedPosition;
    float damping = 0;
    float snapDistance = 0;
    float deltaTime = 0;

    void Execute(SceneObject& element) const;
};

/// Keeps an element of an overlay over a point of the world.
class UIFollowWorldPosition : public Component {
public:
    /// The main camera when unset.
    Ref<Engine::Camera> targetCamera;
    Vector3 targetPosition;
    /// The speed of the glide; 0 or less for none.
    float damping = 5;
    /// From this many screen pixels on it jumps.
    float snapDistance = 100;

    static void Describe(TypeBuilder<UIFollowWorldPosition>& type);

    Engine::Camera* TargetCamera();
    /// Goes there at once.
    void SetTargetPosition(Vector3 position);

protected:
    void Update() override { Project(); }
    void LateUpdate() override;

private:
    bool Project();

    std::optional<Vector2> _wantedPosition;
};

} // namespace Orvane
