#pragma once

#include "core/Vocabulary.h"

/// The helpers for scene objects. Each does nothing when it is given null.
namespace Orvane::GenericUtils {

void SetLayerRecursively(SceneObject* object, int layer, bool includeInactive);
/// Destroys the children, the last first.
void RemoveChildren(SceneObject* object, bool immediatelyMode = false);
void SetChildrenActive(SceneObject* object, bool isActive);

/// The T of each object that has one.
template <class T>
std::vector<T*> GetComponents(const auto& objects) {
    std::vector<T*> components;
    for (const SceneObject* object : objects) {
        if (T* component = object ? object->GetComponent<T>() : nullptr)
            components.push_back(component);
    }
    return components;
}

/// Adds a Fallback when there is no T, and only then calls `onAdded`.
template <class T, class Fallback = T>
T* GetOrAddComponent(SceneObject* object, const std::function<void(Fallback&)>& onAdded = nullptr) {
    if (!object)
        return nullptr;
    if (T* found = object->GetComponent<T>())
        return found;
    Fallback* added = object->AddComponent<Fallback>();
    if (onAdded)
        onAdded(*added);
    return added;
}

/// What to destroy of each component that a search has found.
enum class RemovalOf { Component, Object };

template <class T>
void RemoveNow(const std::vector<T*>& found, RemovalOf removal) {
    // One removal may take others along.
    for (const Ref<T>& reference : std::vector<Ref<T>>(found.begin(), found.end())) {
        Component* component = Cast<Component>(reference);
        if (component && removal == RemovalOf::Object)
            Engine::DestroyNow(&component->Owner());
        else
            Engine::DestroyNow(component);
    }
}

template <class T>
void RemoveComponents(SceneObject* object) {
    if (object)
        RemoveNow(object->GetComponents<T>(), RemovalOf::Component);
}

template <class T>
void RemoveComponentsInChildren(SceneObject* object, Inactive inactive) {
    if (object)
        RemoveNow(object->FindAllInChildren<T>(inactive), RemovalOf::Component);
}

template <class T>
void RemoveComponentsInParent(SceneObject* object, Inactive inactive) {
    if (object)
        RemoveNow(object->FindAllInParents<T>(inactive), RemovalOf::Component);
}

template <class T>
void RemoveObjectsByComponentInChildren(SceneObject* object, Inactive inactive) {
    if (object)
        RemoveNow(object->FindAllInChildren<T>(inactive), RemovalOf::Object);
}

template <class T>
void RemoveObjectsByComponentInParent(SceneObject* object, Inactive inactive) {
    if (object)
        RemoveNow(object->FindAllInParents<T>(inactive), RemovalOf::Object);
}

} // namespace Orvane::GenericUtils
