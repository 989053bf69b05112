/*
 * Registers the settings of a minimap picture by name and does no work of its own.
 */
#include "ui/shell/minimap/MinimapCreator.h"

#include "gamedata/maps/BaseMapInfo.h"

namespace Orvane {

// Each name is a string separate from its member, so renaming the member alone leaves the
// registered name as it was.
void MinimapCreator::Describe(TypeBuilder<MinimapCreator>& type) {
    type.Field("targetMapInfo", &MinimapCreator::targetMapInfo);
    type.Field("dimensionType", &MinimapCreator::dimensionType);
    type.Field("widthAndHeight", &MinimapCreator::widthAndHeight);
    type.Field("depth", &MinimapCreator::depth);
    type.Field("cullingMask", &MinimapCreator::cullingMask);
    type.Field("clearFlagsBackgroundColor", &MinimapCreator::clearFlagsBackgroundColor);
    type.Field("minimapSuffix", &MinimapCreator::minimapSuffix);
    type.Field("cameraYPosition", &MinimapCreator::cameraYPosition);
    type.Field("cameraZPosition", &MinimapCreator::cameraZPosition);
    // These four are independent switches and can be combined. By default both kinds of collider
    // count, while terrain and renderers do not.
    type.Field("makeByTerrain", &MinimapCreator::makeByTerrain);
    type.Field("makeByCollider", &MinimapCreator::makeByCollider);
    type.Field("makeByCollider2D", &MinimapCreator::makeByCollider2D);
    type.Field("makeByRenderer", &MinimapCreator::makeByRenderer);
    type.Field("doNotDestroyCamera", &MinimapCreator::doNotDestroyCamera);
    type.Field("customCamera", &MinimapCreator::customCamera);
}

} // namespace Orvane
