#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// A destination on the world map, and what it takes to travel there.
struct TeleportManager {
    /// The number that the map's button passes.
    int32_t entry = 0;
    int32_t reqGold = 0;
    int32_t reqLevel = 0;
    BaseMapInfo* warpToMapInfo = nullptr;
    Vector3 warpToPosition;

    static void Describe(TypeBuilder<TeleportManager>& type);
};

} // namespace Orvane
