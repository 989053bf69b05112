/*
 * Marks damageable entities as safe while at least one of their colliders is inside the trigger.
 * Enter and exit events both lead to CountOverlap, which keeps one count per entity.
 */
#include "world/areas/SafeArea.h"

#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "entities/DamageableEntity.h"

namespace Orvane {

void SafeArea::OnCreate() {
    Owner().SetLayer(Engine::Layers::IGNORE_RAYCAST);
    Engine::ContactEvents& contacts = Engine::ContactEvents::Of(Owner());
    contacts.onTriggerEnter.Add(this, [this](Engine::Collider& other) { CountOverlap(other.Owner(), 1); });
    contacts.onTriggerExit.Add(this, [this](Engine::Collider& other) { CountOverlap(other.Owner(), -1); });
}

void SafeArea::CountOverlap(const SceneObject& other, int change) {
    const auto* part = other.GetComponent<IDamageableEntity>();
    const Ref entity = part ? Cast<DamageableEntity>(part->Entity()) : nullptr;
    if (!entity)
        return;
    // A new entity starts from 0. With two colliders entering, the count goes 1, 2; when one
    // leaves it is 1 and the entity stays safe, and at 0 the entry is erased and the safety ends.
    const bool isInside = (_overlaps[entity] += change) > 0;
    if (!isInside)
        _overlaps.unordered_erase(entity);
    entity->SetIsInSafeArea(isInside);
}

} // namespace Orvane
