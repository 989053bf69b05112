/*
 * Picks a random spot around a point and finds the ground for it, with both steps depending on
 * whether the game is 2D.
 */
#include "world/loot/DropPlacement.h"

#include "core/physics/PhysicUtils.h"
#include "gamedata/GameInstance.h"

namespace Orvane::DropPlacement {

Vector3 Scatter(Vector3 origin) {
    const GameInstance& game = *GameInstance::Singleton();
    const float across = Random::Range(-game.dropDistance, game.dropDistance);
    const float along = Random::Range(-game.dropDistance, game.dropDistance);
    // The area is a square, not a circle: with a dropDistance of 1, a corner lies about 1.41 away.
    return origin + (game.Is2D() ? Vector3(across, along, 0) : Vector3(across, GROUND_DETECTION_Y_OFFSETS, along));
}

Vector3 Ground(Vector3 position) {
    constexpr float SEARCH_DISTANCE = 100;
    const GameInstance& game = *GameInstance::Singleton();
    if (game.Is2D())
        return position;
    std::array<Engine::RaycastHit, 4> hits;
    // The search reaches 100 units and uses only the layers meant for item drops.
    return PhysicUtils::FindGroundedPosition(position, hits, SEARCH_DISTANCE,
                                             game.GetItemDropGroundDetectionLayerMask());
}

} // namespace Orvane::DropPlacement
