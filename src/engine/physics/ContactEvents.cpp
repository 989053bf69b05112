#include "engine/physics/ContactEvents.h"

#include "engine/physics/Collider.h"

namespace Orvane::Engine {

void ContactEvents::Describe(TypeBuilder<ContactEvents>& type) {
    type.Field("onTriggerEnter", &ContactEvents::onTriggerEnter);
    type.Field("onTriggerStay", &ContactEvents::onTriggerStay);
    type.Field("onTriggerExit", &ContactEvents::onTriggerExit);
    type.Field("onCollision", &ContactEvents::onCollision);
}

void ContactEvents::OnCreate() {
    Collider::RebindTree(Owner());
}

} // namespace Orvane::Engine
