/*
 * Registers a faction's warp point under string names that match the members. Lists of these
 * points sit inside both maps and portals, so a field added here shows up in the records of both.
 */
#include "gamedata/maps/WarpPointByCondition.h"

#include "gamedata/characters/Faction.h"
#include "gamedata/maps/BaseMapInfo.h"

namespace Orvane {

void WarpPointByCondition::Describe(TypeBuilder<WarpPointByCondition>& type) {
    type.Field("forFaction", &WarpPointByCondition::forFaction);
    type.Field("warpPortalType", &WarpPointByCondition::warpPortalType);
    type.Field("warpToMapInfo", &WarpPointByCondition::warpToMapInfo);
    type.Field("warpToPosition", &WarpPointByCondition::warpToPosition);
    type.Field("warpOverrideRotation", &WarpPointByCondition::warpOverrideRotation);
    type.Field("warpToRotation", &WarpPointByCondition::warpToRotation);
}

} // namespace Orvane
