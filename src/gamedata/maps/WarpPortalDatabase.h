#pragma once

#include "gamedata/maps/WarpPointByCondition.h"

namespace Orvane {

/// A portal that the server puts on a map, and where it leads.
struct WarpPortal {
    /// Null means the game's default portal.
    WarpPortalEntity* entityPrefab = nullptr;
    Vector3 position;
    Vector3 rotation;
    WarpPortalType warpPortalType = WarpPortalType::Default;
    BaseMapInfo* warpToMapInfo = nullptr;
    Vector3 warpToPosition;
    bool warpOverrideRotation = false;
    Vector3 warpToRotation;
    std::vector<WarpPointByCondition> warpPointsByCondition;

    static void Describe(TypeBuilder<WarpPortal>& type);
};

/// The portals of one map.
struct WarpPortals {
    BaseMapInfo* mapInfo = nullptr;
    std::vector<WarpPortal> warpPortals;

    static void Describe(TypeBuilder<WarpPortals>& type);
};

/// The portals of every map.
class WarpPortalDatabase : public Asset {
public:
    std::vector<WarpPortals> maps;

    static void Describe(TypeBuilder<WarpPortalDatabase>& type);
};

} // namespace Orvane
