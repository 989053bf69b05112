/*
 * Answers distance questions by running one physics overlap and then matching the objects it
 * found. The two yes-or-no checks share OverlapsAny and differ in what they compare: the transform
 * a targetable object stands for, or the entity a hit box belongs to. The search for all entities
 * takes its own layer mask and doesn't filter out IUnHittable objects.
 */
#include "entities/PhysicFunctionsExtensions.h"

#include "entities/BaseGameEntity.h"
#include "entities/DamageableHitBox.h"
#include "entities/IUnHittable.h"

namespace Orvane::inline PhysicFunctionsExtensions {
namespace {

/// Whether `matches` accepts one of the objects within the distance that are on the target's layer.
bool OverlapsAny(IPhysicFunctions& functions, const SceneObject& target, Vector3 position, float distance,
                 bool includeUnHittable, auto matches) {
    // Only the target's layer is searched, so a collider on another layer is missed even when it
    // belongs to the target.
    const int count = functions.OverlapObjects(position, distance, LayerMask::Of(target.Layer()), false,
                                               Engine::TriggerMode::Include);
    for (int index = 0; index < count; ++index) {
        const SceneObject& object = *functions.GetOverlapObject(index);
        if ((includeUnHittable || !object.GetComponent<IUnHittable>()) && matches(object))
            return true;
    }
    return false;
}

} // namespace

bool IsGameEntityInDistance(IPhysicFunctions& functions, const ITargetableEntity& targetEntity, Vector3 position,
                            float distance, bool includeUnHittable) {
    const SceneObject* target = targetEntity.EntityTransform();
    return OverlapsAny(functions, *target, position, distance, includeUnHittable, [&](const SceneObject& object) {
        // A hit box is targetable too and returns its entity's transform, so it can match here if
        // the overlap finds it.
        const auto* entity = object.GetComponent<ITargetableEntity>();
        return entity && entity->EntityTransform() == target;
    });
}

bool IsGameEntityHitBoxInDistance(IPhysicFunctions& functions, const IGameEntity& targetEntity, Vector3 position,
                                  float distance, bool includeUnHittable) {
    // The target must have an entity, because its object supplies the layer to search.
    const BaseGameEntity* target = targetEntity.Entity();
    return OverlapsAny(functions, target->Owner(), position, distance, includeUnHittable,
                       [&](const SceneObject& object) {
                           const auto* hitBox = object.GetComponent<DamageableHitBox>();
                           return hitBox && hitBox->Entity() == target;
                       });
}

std::vector<BaseGameEntity*> FindAllGameEntitiesInDistance(IPhysicFunctions& functions, Vector3 position,
                                                           float distance, LayerMask layerMask) {
    std::vector<BaseGameEntity*> entities;
    const int count = functions.OverlapObjects(position, distance, layerMask, false, Engine::TriggerMode::Include);
    for (int index = 0; index < count; ++index) {
        const auto* part = functions.GetOverlapObject(index)->GetComponent<IGameEntity>();
        // Parts without an entity are skipped. An entity found through three hit boxes is added
        // once, at the place of the first.
        if (BaseGameEntity* entity = part ? part->Entity() : nullptr; entity && !Contains(entities, entity))
            entities.push_back(entity);
    }
    return entities;
}

} // namespace Orvane::inline PhysicFunctionsExtensions
