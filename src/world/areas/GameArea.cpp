/*
 * Draws random places around the owner's position and, outside 2D games, looks for the ground
 * there, on the layers that the virtual GroundLayerMask allows.
 */
#include "world/areas/GameArea.h"

#include "core/physics/PhysicUtils.h"
#include "gamedata/GameInstance.h"
#include "world/Interaction.h"

namespace Orvane {

void GameArea::Describe(TypeBuilder<GameArea>& builder) {
    builder.Field("gizmosColor", &GameArea::gizmosColor);
    builder.Field("type", &GameArea::type);
    builder.Field("randomRadius", &GameArea::randomRadius);
    builder.Field("squareSizeX", &GameArea::squareSizeX);
    builder.Field("squareSizeZ", &GameArea::squareSizeZ);
}

bool GameArea::GetRandomPosition(Vector3& position) const {
    // Half extents: a square of 20 by 10 reaches 10 and 5 each way, while a radius of 5 reaches 5
    // on both axes, corners included.
    const Vector2 reach =
        type == GameAreaType::Square ? Vector2(squareSizeX, squareSizeZ) * 0.5f : Vector2(randomRadius);
    const float across = Random::Range(-reach.x, reach.x);
    const float along = Random::Range(-reach.y, reach.y);
    // In 2D the second offset goes to Y and no ground is sought, so this branch cannot fail.
    if (GameInstance::Singleton()->Is2D()) {
        position = Owner().Position() + Vector3(across, along, 0);
        return true;
    }
    return FindGroundedPosition(Owner().Position() + Vector3(across, 0, along), GROUND_DETECTION_DISTANCE, position);
}

Quaternion GameArea::GetRandomRotation() const {
    return Interaction::RandomYaw();
}

bool GameArea::FindGroundedPosition(Vector3 fromPosition, float findDistance, Vector3& result) const {
    std::array<Engine::RaycastHit, 10> hits;
    return PhysicUtils::FindGroundedPosition(fromPosition, hits, findDistance, GroundLayerMask(), result);
}

} // namespace Orvane
