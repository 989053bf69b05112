/*
 * Copies a tree in two passes: the first builds the objects and components and records each as its
 * original's twin, the second copies the component fields. The twins last until the copier is
 * destroyed.
 */
#include "engine/scene/TreeCopier.h"

#include "engine/scene/Lifecycle.h"

namespace Orvane::Engine {

TreeCopier::TreeCopier(const SceneObject& original, SceneObject& copy) {
    CopyStructure(const_cast<SceneObject&>(original), copy);
    // Fields wait until every twin exists, so a reference can point at an object copied later.
    // Casting to void* gives the start of the complete object, whatever its base classes.
    for (Object* component : _components)
        component->_type->CopyFields(dynamic_cast<void*>(component), dynamic_cast<void*>(component->_twin), true);
}

TreeCopier::~TreeCopier() {
    for (Object* object : _objects)
        object->_twin = nullptr;
    for (Object* component : _components)
        component->_twin = nullptr;
}

void TreeCopier::CopyStructure(SceneObject& original, SceneObject& copy) {
    original._twin = &copy;
    _objects.push_back(&original);
    copy._name = original._name;
    copy._tag = original._tag;
    copy._layer = original._layer;
    copy._isActiveSelf = original._isActiveSelf;
    copy._localPosition = original._localPosition;
    copy._localRotation = original._localRotation;
    copy._localScale = original._localScale;
    copy.InvalidatePose();

    copy._components.reserve(original._components.size());
    for (const auto& component : original._components) {
        // A destroyed component is left out, unless the object itself is destroyed.
        if (component->IsDestroyed() && !original._isDestroyed)
            continue;
        component->_twin = &Lifecycle::Attach(copy, *component->_type);
        _components.push_back(component.get());
    }
    copy._children.reserve(original._children.size());
    for (SceneObject* child : original._children) {
        if (child->_isDestroyed == original._isDestroyed)
            CopyStructure(*child, *copy.CreateChild({}));
    }
}

} // namespace Orvane::Engine
