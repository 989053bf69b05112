#pragma once

#include "control/aiming/BaseBuildAimController.h"
#include "core/physics/IPhysicFunctions.h"

namespace Orvane {

/// The grid that a building's place is rounded to.
struct BuildGridSettings {
    bool buildGridSnap = false;
    Vector3 buildGridOffsets;
    float buildGridSize = 4;

    /// For the Describe of a class that inherits these.
    static void DescribeGrid(auto& type) {
        type.Field("buildGridSnap", &BuildGridSettings::buildGridSnap);
        type.Field("buildGridOffsets", &BuildGridSettings::buildGridOffsets);
        type.Field("buildGridSize", &BuildGridSettings::buildGridSize);
    }
};

/// Puts the preview on the surface under the cursor, or where the joystick points. Over nothing, it stays where it is.
class DefaultBuildAimController : public BaseBuildAimController, public BuildGridSettings {
public:
    static constexpr float BUILDING_CONSTRUCTING_GROUND_FINDING_DISTANCE = 100;

    static void Describe(TypeBuilder<DefaultBuildAimController>& type);

    void SetData(const BuildGridSettings& grid, const BuildRotationSettings& rotation);
    void Init() override;
    /// Halves go to the even multiple.
    Vector3 GetBuildingPlacePosition(Vector3 position) const;

protected:
    void Place(BuildingEntity& preview, Vector2 aimAxes, float yRotation) override;

private:
    /// Returns how many hits there are to read.
    int CastAim(const Engine::Camera& camera, const BuildingEntity& preview, Vector2 aimAxes);
    /// The top of an object, straight above or below a point.
    static std::optional<Vector3> FindTopOf(const SceneObject& object, Vector3 point);

    std::unique_ptr<IPhysicFunctions> _physicFunctions;
};

} // namespace Orvane
