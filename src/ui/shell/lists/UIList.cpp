/*
 * Shows entries by index from a pool under a container, creating an entry when its slot is empty
 * and hiding those that are not needed.
 */
#include "ui/shell/lists/UIList.h"

namespace Orvane {

void UIList::Describe(TypeBuilder<UIList>& type) {
    type.Field("uiPrefab", &UIList::uiPrefab);
    type.Field("uiContainer", &UIList::uiContainer);
    type.Field("doNotRemoveContainerChildren", &UIList::doNotRemoveContainerChildren);
    type.Operation("HideAll", &UIList::HideAll);
}

void UIList::HideAll() {
    RemoveContainerChildren();
    HideFrom(0);
}

void UIList::RemoveContainerChildren() {
    // Counted only once. Generate calls this before it adds entries; a later count would include
    // pooled entries and hide them as designed children.
    if (!_childPrefabsCount)
        _childPrefabsCount = uiContainer ? Count(uiContainer->Children()) : 0;
    if (doNotRemoveContainerChildren || !uiContainer)
        return;
    for (int index = 0; index < std::min(*_childPrefabsCount, Count(uiContainer->Children())); ++index)
        uiContainer->Children()[index]->SetActive(false);
}

// Entries stand behind the designed children: with 2 of those, entry 0 becomes sibling 2.
SceneObject* UIList::ShowEntry(int index) {
    SceneObject* entry = HasIndex(_uis, index) ? _uis[index].Get() : nullptr;
    if (!entry) {
        if (!uiPrefab || !uiContainer)
            return nullptr;
        entry = Instantiate(*uiPrefab, uiContainer.Get());
        entry->SetLocalPose({}, {}, Vector3(1));
        // The maximum keeps later slots when an entry in the middle is replaced: with 5 slots and
        // index 2, the size stays 5.
        _uis.resize(std::max(Count(_uis), index + 1));
        _uis[index] = entry;
    }
    // One that is being dragged is elsewhere for the moment.
    if (entry->Parent() == uiContainer)
        entry->SetSiblingIndex(index + *_childPrefabsCount);
    entry->SetActive(true);
    return entry;
}

void UIList::HideFrom(int index) {
    for (; index < Count(_uis); ++index) {
        if (_uis[index])
            _uis[index]->SetActive(false);
    }
}

} // namespace Orvane
