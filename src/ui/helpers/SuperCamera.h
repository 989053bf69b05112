#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A free camera for looking round a demo scene: keys or a finger pan it, the wheel or a pinch zooms, and a held mouse
/// button or two fingers turn it. The main camera is a child of `CamFocus`, which is a child of `CamBase`.
class SuperCamera : public Component {
public:
    /// Pans and turns about the upright axis.
    Ref<SceneObject> CamBase;
    /// Tilts.
    Ref<SceneObject> CamFocus;
    float ZoomMin = 2;
    float ZoomMax = 50;
    float PitchMin = 5;
    float PitchMax = 85;
    float LimitLeft = -100;
    float LimitRight = 100;
    float LimitTop = 100;
    float LimitBottom = -100;
    /// A mouse button that is held no longer than this is a click, and turns nothing.
    float delay = 0.15f;

    static void Describe(TypeBuilder<SuperCamera>& type);

protected:
    void Update() override;
    void OnDisable() override { SetTurning(false); }

private:
    void SetTurning(bool isTurning);
    void Turn(float yaw, float pitch);
    void Pan(Vector2 step);

    float _timer = 0;
    bool _isTurning = false;
};

} // namespace Orvane
