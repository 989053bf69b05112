/*
 * Makes one object's own colliders ignore those of an instigator, and can put each pair back as it
 * was. The own colliders are fixed at construction, in separate sets for 3D and 2D. Every change
 * is logged beside them, and a reset replays that log.
 */
#include "core/IgnoreColliderManager.h"

#include "engine/physics/Collider.h"
#include "entities/BaseGameEntity.h"
#include "gamedata/EntityInfo.h"

namespace Orvane {

IgnoreColliderManager::IgnoreColliderManager(std::span<Engine::Collider3D* const> colliders,
                                             std::span<Engine::Collider2D* const> collider2Ds)
    : _in3D{{colliders.begin(), colliders.end()}}, _in2D{{collider2Ds.begin(), collider2Ds.end()}} {}

void IgnoreColliderManager::ResetAndSetIgnoreColliders(const EntityInfo& instigator) {
    // The reset runs even when there is nothing new to ignore, so the old instigator's pairs never
    // linger.
    ResetIgnoreColliders();
    if (const BaseGameEntity* entity = _in3D.own.empty() ? nullptr : instigator.TryGetEntity())
        SetIgnoreColliders(entity->FindAllInChildren<Engine::Collider3D>());
}

void IgnoreColliderManager::ResetAndSetIgnoreCollider2Ds(const EntityInfo& instigator) {
    ResetIgnoreCollider2Ds();
    if (const BaseGameEntity* entity = _in2D.own.empty() ? nullptr : instigator.TryGetEntity())
        SetIgnoreColliders2D(entity->FindAllInChildren<Engine::Collider2D>());
}

void IgnoreColliderManager::SetIgnoreColliders(std::span<Engine::Collider3D* const> colliders) {
    for (Engine::Collider* collider : colliders)
        _in3D.Ignore(*collider);
}

void IgnoreColliderManager::SetIgnoreColliders2D(std::span<Engine::Collider2D* const> colliders) {
    for (Engine::Collider* collider : colliders)
        _in2D.Ignore(*collider);
}

void IgnoreColliderManager::Pairs::Ignore(Engine::Collider& other) {
    for (Engine::Collider* collider : own) {
        if (!collider)
            continue;
        // The old status must be read before the next call overwrites it, because Reset restores
        // exactly this value.
        changed.push_back({other.IsIgnoring(*collider), &other, collider});
        other.Ignore(*collider);
    }
}

void IgnoreColliderManager::Pairs::Reset() {
    // Backward, so that a pair which was changed twice ends as it first was.
    for (; !changed.empty(); changed.pop_back()) {
        // These names refer into the last entry, which is popped only after the body. A pair set
        // twice from false logs false, then true, and so ends at false.
        const auto& [defaultIgnoreStatus, colliderA, colliderB] = changed.back();
        if (colliderA && colliderB)
            colliderA->Ignore(*colliderB, defaultIgnoreStatus);
    }
}

} // namespace Orvane
