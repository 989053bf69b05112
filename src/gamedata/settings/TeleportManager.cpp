/*
 * Registers the fields of a world map destination: its entry number, the gold and level it asks
 * for, and the map and position it leads to.
 */
#include "gamedata/settings/TeleportManager.h"

#include "gamedata/maps/BaseMapInfo.h"

namespace Orvane {

void TeleportManager::Describe(TypeBuilder<TeleportManager>& type) {
    type.Field("entry", &TeleportManager::entry);
    type.Field("reqGold", &TeleportManager::reqGold);
    type.Field("reqLevel", &TeleportManager::reqLevel);
    type.Field("warpToMapInfo", &TeleportManager::warpToMapInfo);
    type.Field("warpToPosition", &TeleportManager::warpToPosition);
}

} // namespace Orvane
