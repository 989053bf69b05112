/*
 * Applies the two switches of a component, enabled and pose watching, and passes a change on only
 * when the value really differs from before.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Lifecycle.h"

namespace Orvane::Engine {

void Component::Describe(TypeBuilder<Component>& type) {
    type.Field("enabled", &Component::_isEnabled);
    type.Operation("SetEnabled", &Component::SetEnabled);
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_isEnabled, enabled) != enabled && _isCreated)
        Lifecycle::Instance().Settle(*this);
}

void Component::WatchPose(bool watch) {
    // The list is rebuilt from the components, so it keeps their order and has no duplicates.
    if (std::exchange(_watchesPose, watch) != watch) {
        std::vector<Component*>& watchers = _owner->_poseWatchers;
        watchers.clear();
        for (const auto& component : _owner->_components) {
            if (component->_watchesPose)
                watchers.push_back(component.get());
        }
    }
    // Changes are only reported from a pose that has been read.
    _owner->WorldPose();
}

} // namespace Orvane::Engine
