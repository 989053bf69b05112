#pragma once

#include <vector>

#include "engine/scene/TypeBuilder.h"

namespace Orvane::Engine {

class SceneObject;

/// Whether a search also looks at objects that are not active.
enum class Inactive { Skip, Include };

namespace Detail {

enum class SearchScope { Self, Children, Parents };

/// Receives each component of a search, and returns true to end it.
using ComponentVisitor = bool (*)(Object* component, void* result);

void Search(const SceneObject& start, SearchScope scope, Inactive inactive, ComponentVisitor visit, void* result);
void SearchWorld(Inactive inactive, ComponentVisitor visit, void* result);
Object& AddComponent(SceneObject& owner, const TypeInfo& type, const std::function<void(Object&)>& prepare);

template <class T>
bool KeepFirst(Object* component, void* result) {
    return (*static_cast<T**>(result) = Cast<T>(component)) != nullptr;
}

template <class T>
bool KeepAll(Object* component, void* result) {
    if (T* found = Cast<T>(component))
        static_cast<std::vector<T*>*>(result)->push_back(found);
    return false;
}

} // namespace Detail

/// The look-ups that scene objects and components share. T is a class or an interface. Every search begins with the
/// object itself, active or not, and goes depth first through the children, or up through the parents.
template <class Self>
class ComponentFinder {
public:
    template <class T>
    T* GetComponent() const {
        return First<T>(Detail::SearchScope::Self, Inactive::Include);
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        return Every<T>(Detail::SearchScope::Self, Inactive::Include);
    }

    template <class T>
    T* FindInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>(Detail::SearchScope::Children, inactive);
    }

    template <class T>
    std::vector<T*> FindAllInChildren(Inactive inactive = Inactive::Skip) const {
        return Every<T>(Detail::SearchScope::Children, inactive);
    }

    template <class T>
    T* FindInParents(Inactive inactive = Inactive::Skip) const {
        return First<T>(Detail::SearchScope::Parents, inactive);
    }

    template <class T>
    std::vector<T*> FindAllInParents(Inactive inactive = Inactive::Skip) const {
        return Every<T>(Detail::SearchScope::Parents, inactive);
    }

    /// On an active object the component is created and enabled before this returns.
    template <class T>
    T* AddComponent() {
        return &static_cast<T&>(Detail::AddComponent(Holder(), TypeOf<T>(), nullptr));
    }

    /// `prepare` receives the component before it is created, to give it its settings.
    template <class T>
    T* AddComponent(auto&& prepare) {
        const auto prepareObject = [&](Object& component) { prepare(static_cast<T&>(component)); };
        return &static_cast<T&>(Detail::AddComponent(Holder(), TypeOf<T>(), prepareObject));
    }

    /// Adds a Fallback when there is no T.
    template <class T, class Fallback = T>
    T* GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? found : AddComponent<Fallback>();
    }

private:
    SceneObject& Holder() const {
        const Self& self = static_cast<const Self&>(*this);
        if constexpr (std::same_as<Self, SceneObject>)
            return const_cast<Self&>(self);
        else
            return self.Owner();
    }

    template <class T>
    T* First(Detail::SearchScope scope, Inactive inactive) const {
        T* found = nullptr;
        Detail::Search(Holder(), scope, inactive, Detail::KeepFirst<T>, &found);
        return found;
    }

    template <class T>
    std::vector<T*> Every(Detail::SearchScope scope, Inactive inactive) const {
        std::vector<T*> found;
        Detail::Search(Holder(), scope, inactive, Detail::KeepAll<T>, &found);
        return found;
    }
};

} // namespace Orvane::Engine
