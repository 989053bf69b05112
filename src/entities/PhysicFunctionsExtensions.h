#pragma once

#include "core/physics/IPhysicFunctions.h"

namespace Orvane {

class BaseGameEntity;
class IGameEntity;
class ITargetableEntity;

/// Which entities lie within a distance. Each of these runs one overlap, triggers included, on the given context.
inline namespace PhysicFunctionsExtensions {

/// Whether a collider on the target's own object does.
bool IsGameEntityInDistance(IPhysicFunctions& functions, const ITargetableEntity& targetEntity, Vector3 position,
                            float distance, bool includeUnHittable);
bool IsGameEntityHitBoxInDistance(IPhysicFunctions& functions, const IGameEntity& targetEntity, Vector3 position,
                                  float distance, bool includeUnHittable);

/// Each entity once, however many of its colliders were found.
std::vector<BaseGameEntity*> FindAllGameEntitiesInDistance(IPhysicFunctions& functions, Vector3 position,
                                                           float distance, LayerMask layerMask);

/// The same for one class or interface of entities.
template <class T>
std::vector<T*> FindGameEntitiesInDistance(IPhysicFunctions& functions, Vector3 position, float distance,
                                           LayerMask layerMask) {
    std::vector<T*> found;
    for (auto* entity : FindAllGameEntitiesInDistance(functions, position, distance, layerMask)) {
        if (T* match = Cast<T>(entity))
            found.push_back(match);
    }
    return found;
}

} // namespace PhysicFunctionsExtensions
} // namespace Orvane
