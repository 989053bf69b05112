/*
 * Ties a reusable component to PoolSystem and guards its delayed return with a lease number.
 */
#include "core/pooling/PoolDescriptor.h"

#include "core/pooling/PoolSystem.h"

namespace Orvane {

void PoolDescriptor::Describe(TypeBuilder<PoolDescriptor>& type) {
    type.Field("poolSize", &PoolDescriptor::poolSize);
    type.Field("onInitPrefab", &PoolDescriptor::onInitPrefab);
    type.Field("onGetInstance", &PoolDescriptor::onGetInstance);
    type.Field("onPushBack", &PoolDescriptor::onPushBack);
    // The cast picks the overload without a delay.
    type.Operation("PushBack", static_cast<void (PoolDescriptor::*)()>(&PoolDescriptor::PushBack));
}

void PoolDescriptor::SetQueued(bool isQueued) {
    _isQueued = isQueued;
    // Changes on queueing and on leaving the queue. A return scheduled at lease 2 finds 4 once the
    // copy was returned and reused, and does nothing.
    ++_lease;
}

void PoolDescriptor::PushBack() {
    if (_isQueued || IsDestroyed())
        return;
    // Listeners run before the pool deactivates or destroys the object.
    OnPushBack();
    PoolSystem::PushBack(this);
}

void PoolDescriptor::PushBack(float delay) {
    Engine::After(*this, delay, [this, lease = _lease] {
        if (lease == _lease)
            PushBack();
    });
}

} // namespace Orvane
