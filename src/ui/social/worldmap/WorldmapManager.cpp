/*
 * Turns a click on a map button into teleport requests for the playing character, by matching the
 * button's number against a list of destinations.
 */
#include "ui/social/worldmap/WorldmapManager.h"

#include "entities/characters/BasePlayerCharacterEntity.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void WorldmapManager::Describe(TypeBuilder<WorldmapManager>& type) {
    type.Base<UIBase>();
    type.Field("teleportManager", &WorldmapManager::teleportManager);
    type.Operation("OnClickWorldmapTeleport", &WorldmapManager::OnClickWorldmapTeleport);
}

void WorldmapManager::OnClickWorldmapTeleport(int32_t entry) {
    BasePlayerCharacterEntity* character = GameSession::PlayingCharacterEntity();
    if (!character)
        return;
    const GameInstance* game = GameInstance::Singleton();
    // With an empty list of its own and no game instance, the empty list is used, so nothing is
    // sent.
    const std::vector<TeleportManager>& destinations =
        teleportManager.empty() && game ? game->worldmapDestinations : teleportManager;
    for (const TeleportManager& destination : destinations) {
        // The loop goes on after a match: with entries 1, 2, 2, number 2 sends two requests, in
        // list order.
        if (destination.entry == entry)
            character->CallServerTeleportWorldmap(destination.reqGold, destination.reqLevel, destination.warpToMapInfo,
                                                  destination.warpToPosition);
    }
}

} // namespace Orvane
