/*
 * Tells whether a point lies in any no-construction area by testing it against every collider of
 * every such area.
 */
#include "world/areas/NoConstructionArea.h"

#include "engine/physics/Collider.h"

namespace Orvane {

bool NoConstructionArea::AnyContains(Vector3 position) {
    for (const NoConstructionArea* area : World::FindAll<NoConstructionArea>()) {
        for (const Engine::Collider* collider : area->Owner().GetComponents<Engine::Collider>()) {
            const Vector3 point = collider->Is2D() ? Vector3(position.x, position.y, 0) : position;
            // The closest point of a collider to a point inside it is that point itself, so
            // equality means containment. In 2D, z is set to 0 first, or depth alone would make
            // the two differ.
            if (collider->ClosestPoint(point) == point)
                return true;
        }
    }
    return false;
}

} // namespace Orvane
