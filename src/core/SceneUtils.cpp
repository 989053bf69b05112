/*
 * Changes a scene object's hierarchy: the layer of a whole tree, or the removal or activation of
 * direct children. The last two walk a snapshot of references instead of the live list.
 */
#include "core/SceneUtils.h"

namespace Orvane::GenericUtils {
namespace {

/// For a loop whose steps run components' code, which may change the list.
std::vector<Ref<SceneObject>> SnapshotOfChildren(const SceneObject* object) {
    if (!object)
        return {};
    return {object->Children().begin(), object->Children().end()};
}

} // namespace

void SetLayerRecursively(SceneObject* object, int layer, bool includeInactive) {
    if (!object)
        return;
    object->SetLayer(layer);
    for (SceneObject* child : object->Children()) {
        // A skipped inactive child takes its whole subtree with it, even descendants that are
        // active themselves. The object first passed in is not tested.
        if (includeInactive || child->IsActiveSelf())
            SetLayerRecursively(child, layer, includeInactive);
    }
}

void RemoveChildren(SceneObject* object, bool immediatelyMode) {
    std::vector<Ref<SceneObject>> children = SnapshotOfChildren(object);
    for (; !children.empty(); children.pop_back()) {
        if (immediatelyMode)
            Engine::DestroyNow(children.back().Get());
        else
            Destroy(children.back().Get());
    }
}

void SetChildrenActive(SceneObject* object, bool isActive) {
    for (SceneObject* child : SnapshotOfChildren(object)) {
        // Activating one child may have destroyed a later one.
        if (child)
            child->SetActive(isActive);
    }
}

} // namespace Orvane::GenericUtils
