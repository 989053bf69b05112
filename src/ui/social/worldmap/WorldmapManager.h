#pragma once

#include "gamedata/settings/TeleportManager.h"
#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// The world map, from which the player travels to its destinations for gold. Each button of the map passes the number
/// of its destination.
class WorldmapManager : public UIBase {
public:
    /// When it is empty, the game's own `worldmapDestinations` serve.
    std::vector<TeleportManager> teleportManager;

    static void Describe(TypeBuilder<WorldmapManager>& type);

    /// Asks the server to move the playing character to every destination of that number. Nothing is sent while the
    /// character cannot act, or lacks the gold or the level.
    void OnClickWorldmapTeleport(int32_t entry);
};

} // namespace Orvane
