/*
 * Finds the connection, object id or transform behind an IGameEntity by way of its Entity(), so a
 * hit box yields its owner's values.
 */
#include "entities/IGameEntity.h"

#include "entities/BaseGameEntity.h"

namespace Orvane {
inline namespace GameEntityExtensions {

int64_t GetConnectionId(const IGameEntity* gameEntity) {
    // Both a null argument and a part whose Entity() is null end in the fallback.
    const BaseGameEntity* entity = gameEntity ? gameEntity->Entity() : nullptr;
    return entity ? entity->ConnectionId() : Engine::SERVER_CONNECTION_ID;
}

uint32_t GetObjectId(const IGameEntity* gameEntity) {
    const BaseGameEntity* entity = gameEntity ? gameEntity->Entity() : nullptr;
    return entity ? entity->ObjectId() : 0;
}

SceneObject* GetTransform(const IGameEntity* gameEntity) {
    const BaseGameEntity* entity = gameEntity ? gameEntity->Entity() : nullptr;
    return entity ? entity->EntityTransform() : nullptr;
}

} // namespace GameEntityExtensions
} // namespace Orvane
