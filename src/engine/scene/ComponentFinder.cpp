/*
 * Walks an object, its subtree, its ancestors or the whole world, and hands components to a
 * visitor until one returns true. The typed finders supply the visitor and the place for its
 * result, so the walk itself needs no templates. AddComponent attaches, then prepares, then
 * settles, so that OnCreate already sees the settings.
 */
#include "engine/scene/ComponentFinder.h"

#include "engine/scene/Lifecycle.h"

namespace Orvane::Engine::Detail {
namespace {

struct ComponentSearch {
    Inactive inactive;
    ComponentVisitor visit;
    void* result;

    bool MayEnter(const SceneObject& object) const { return inactive == Inactive::Include || object.IsActiveSelf(); }

    bool On(const SceneObject& object) const {
        // The destroy hooks of an object must still find its components.
        return std::ranges::any_of(object.Components(), [&](const auto& component) {
            return (object.IsDestroyed() || !component->IsDestroyed()) && visit(component.get(), result);
        });
    }

    // True means that the visitor has ended the search, which unwinds the whole recursion. From a
    // live object destroyed children are skipped, and from a destroyed one only destroyed children
    // are entered.
    bool Below(const SceneObject& object) const {
        return On(object) || std::ranges::any_of(object.Children(), [&](const SceneObject* child) {
                   return MayEnter(*child) && child->IsDestroyed() == object.IsDestroyed() && Below(*child);
               });
    }
};

} // namespace

void Search(const SceneObject& start, SearchScope scope, Inactive inactive, ComponentVisitor visit, void* result) {
    const ComponentSearch search{inactive, visit, result};
    if (scope == SearchScope::Children) {
        search.Below(start);
        return;
    }
    if (search.On(start) || scope == SearchScope::Self)
        return;
    // An inactive parent is passed over but the climb goes on, whereas Below leaves out an
    // inactive child's whole subtree.
    for (const SceneObject* parent = start.Parent(); parent; parent = parent->Parent()) {
        if (search.MayEnter(*parent) && search.On(*parent))
            return;
    }
}

void SearchWorld(Inactive inactive, ComponentVisitor visit, void* result) {
    const ComponentSearch search{inactive, visit, result};
    for (const SceneObject* root : Lifecycle::Instance().Roots()) {
        if (search.MayEnter(*root) && !root->IsDestroyed() && search.Below(*root))
            return;
    }
}

Object& AddComponent(SceneObject& owner, const TypeInfo& type, const std::function<void(Object&)>& prepare) {
    Component& component = Lifecycle::Attach(owner, type);
    if (prepare)
        prepare(component);
    Lifecycle::Instance().Settle(component);
    return component;
}

} // namespace Orvane::Engine::Detail
