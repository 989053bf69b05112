#pragma once

#include "control/aiming/BaseBuildAimController.h"
#include "control/shooter/ShooterInterfaces.h"
#include "engine/physics/Queries.h"

namespace Orvane {

/// Puts the preview on the surface or in the socket under the crosshair, facing away from the camera.
class ShooterBuildAimController : public BaseBuildAimController, public IShooterBuildAimController {
public:
    void UpdateCameraLookData(const CameraLookData& look) override { _look = look; }
    virtual bool IsInFront(Vector3 position) const;

protected:
    void Place(BuildingEntity& preview, Vector2 aimAxes, float yRotation) override;

private:
    /// Looks along a ray for the preview's surface, and brings the aim to what it meets. Returns how many hits it had.
    int FindConstructingBuildingArea(BuildingEntity& preview, const Ray& ray, float distance);

    CameraLookData _look;
    Vector3 _aimTargetPosition;
    std::array<Engine::RaycastHit, 100> _raycasts;
};

} // namespace Orvane
