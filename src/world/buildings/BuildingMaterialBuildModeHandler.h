#pragma once

#include "gamedata/Forward.h"

namespace Orvane::Engine {
class Collider;
}

namespace Orvane {

class BuildingMaterial;

/// Tells a preview what one of its parts overlaps, as far as that is in the way.
class BuildingMaterialBuildModeHandler : public Component {
public:
    void Setup(BuildingMaterial& material);

    /// False for the effects that are seen through.
    bool ValidateTriggerLayer(const SceneObject& object) const;
    /// Whether it is the area that the preview is aimed at.
    bool SameBuildingAreaTransform(const SceneObject& object) const;

private:
    /// In every step of an overlap, since the preview keeps moving.
    void TriggerEnter(Engine::Collider& collider);
    void TriggerExit(Engine::Collider& collider);
    bool ReachesIn(const Engine::Collider& collider) const;
    BuildingEntity& Preview() const;

    Ref<BuildingMaterial> _buildingMaterial;
};

} // namespace Orvane
