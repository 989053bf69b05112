#pragma once

#include "world/areas/GameSpawnArea.h"

namespace Orvane {

/// Grows trees, rocks and the like wherever its area has room.
class HarvestableSpawnArea : public GameSpawnArea<HarvestableEntity> {
public:
    /// The older name of `prefab`.
    HarvestableEntity* harvestableEntity = nullptr;

    static void Describe(TypeBuilder<HarvestableSpawnArea>& builder);

    LayerMask GroundLayerMask() const override;

protected:
    void OnCreate() override;
    void RegisterWithGame(HarvestableEntity& original) const override;
    HarvestableEntity* SpawnInternal(HarvestableEntity& original, int32_t level) override;
};

} // namespace Orvane
