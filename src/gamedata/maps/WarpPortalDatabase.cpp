/*
 * Registers the portal records, nested like a tree: the database lists maps, and each map entry
 * holds its portals.
 */
#include "gamedata/maps/WarpPortalDatabase.h"

#include "gamedata/maps/BaseMapInfo.h"
#include "world/features/WarpPortalEntity.h"

namespace Orvane {

// The five fields from warpPortalType to warpToRotation have the same names as those of
// WarpPointByCondition, whose records fill the list at the end, so a change to how a destination
// is described belongs in both.
void WarpPortal::Describe(TypeBuilder<WarpPortal>& type) {
    type.Field("entityPrefab", &WarpPortal::entityPrefab);
    type.Field("position", &WarpPortal::position);
    type.Field("rotation", &WarpPortal::rotation);
    type.Field("warpPortalType", &WarpPortal::warpPortalType);
    type.Field("warpToMapInfo", &WarpPortal::warpToMapInfo);
    type.Field("warpToPosition", &WarpPortal::warpToPosition);
    type.Field("warpOverrideRotation", &WarpPortal::warpOverrideRotation);
    type.Field("warpToRotation", &WarpPortal::warpToRotation);
    type.Field("warpPointsByCondition", &WarpPortal::warpPointsByCondition);
}

void WarpPortals::Describe(TypeBuilder<WarpPortals>& type) {
    type.Field("mapInfo", &WarpPortals::mapInfo);
    type.Field("warpPortals", &WarpPortals::warpPortals);
}

void WarpPortalDatabase::Describe(TypeBuilder<WarpPortalDatabase>& type) {
    type.Field("maps", &WarpPortalDatabase::maps);
}

} // namespace Orvane
