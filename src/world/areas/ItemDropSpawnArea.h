#pragma once

#include "world/areas/GameSpawnArea.h"

namespace Orvane {

/// Keeps things lying about in its area for players to find.
class ItemDropSpawnArea : public GameSpawnArea<ItemDropEntity> {
public:
    LayerMask GroundLayerMask() const override;

protected:
    void RegisterWithGame(ItemDropEntity& original) const override;
    ItemDropEntity* SpawnInternal(ItemDropEntity& original, int32_t level) override;
};

} // namespace Orvane
