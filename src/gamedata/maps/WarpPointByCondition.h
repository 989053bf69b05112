#pragma once

#include "gamedata/Forward.h"
#include "gamedata/maps/WarpPortalType.h"

namespace Orvane {

/// Where the players of a faction are sent. See PickPointForFaction.
struct WarpPointByCondition {
    /// Null serves every faction that has no point of its own.
    Faction* forFaction = nullptr;
    WarpPortalType warpPortalType = WarpPortalType::Default;
    BaseMapInfo* warpToMapInfo = nullptr;
    Vector3 warpToPosition;
    bool warpOverrideRotation = false;
    Vector3 warpToRotation;

    static void Describe(TypeBuilder<WarpPointByCondition>& type);
};

} // namespace Orvane
