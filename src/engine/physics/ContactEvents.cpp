/*
 * Holds the events that a listener adds itself to, grouped by layer mask where asked, and has
 * colliders look for their listeners again when the component is created.
 */
#include "engine/physics/ContactEvents.h"

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

void ContactEvents::Describe(TypeBuilder<ContactEvents>& type) {
    type.Field("onTriggerEnter", &ContactEvents::onTriggerEnter);
    type.Field("onTriggerStay", &ContactEvents::onTriggerStay);
    type.Field("onTriggerExit", &ContactEvents::onTriggerExit);
    type.Field("onCollision", &ContactEvents::onCollision);
}

// Only an equal mask shares an entry; masks that merely overlap get one each. Entries are held by
// pointer, so a returned reference stays valid as the list grows.
ContactEvents::LayerTriggers& ContactEvents::TriggersOn(LayerMask layers) {
    for (const std::unique_ptr<LayerTriggers>& triggers : _layered) {
        if (triggers->layers == layers)
            return *triggers;
    }
    return *_layered.emplace_back(std::make_unique<LayerTriggers>(LayerTriggers{.layers = layers}));
}

void ContactEvents::OnCreate() {
    // Colliders keep the listeners that they found in Rebind, so those already enabled would miss
    // this one. Children are included, as their body may be on this object.
    Collider::RebindTree(Owner());
}

} // namespace Orvane::Engine
