#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// Owns the world's objects and moves them and their components through their lives. Private to the scene folder.
class Lifecycle {
public:
    static Lifecycle& Instance();

    static std::unique_ptr<SceneObject> NewObject(std::string name, bool isInTemplate);
    /// Puts a component on an object without creating it.
    static Component& Attach(SceneObject& owner, const TypeInfo& type);
    /// Exchanges a component of a template for one of another type, or with null for none.
    static Component* Exchange(Component& old, const TypeInfo* type);

    /// Makes an object the last child of `parent`, or with null a root of the world. Nobody is told.
    void Link(SceneObject& object, SceneObject* parent);
    void Unlink(SceneObject& object);
    std::vector<SceneObject*> Roots() const;
    /// Takes a tree that has been linked into the world out of its template state and brings it to life.
    void Admit(std::span<SceneObject* const> objects);
    void Move(SceneObject& object, SceneObject* parent);

    /// Brings the tree's active flags, and its components, in line with what they should be.
    void Refresh(SceneObject& object);
    void Settle(Component& component);
    static void Notify(SceneObject* object, void (Component::*hook)());

    void RunStarts();
    void RunUpdates(UpdateStep step);

    void Doom(SceneObject& object);
    void Doom(Component& component);
    /// Runs the destroy hooks of everything given, and only then ends any of it.
    void Finalize(const std::vector<Object*>& doomed);
    /// Finalizes all that is doomed and frees the memory.
    void EndFrame();

    static void KeepAcrossScenes(SceneObject& object) { object._survivesScenes = true; }
    void DestroyRoots(bool survivorsToo);

private:
    /// The components of one execution order that are in one update step. Leaving makes a hole, to be closed later.
    struct UpdateList {
        std::vector<Component*> components;
        bool hasHoles = false;
    };

    void Propagate(SceneObject& object, std::vector<Component*>& affected);
    void SettleInOrder(std::vector<Component*> components);
    void JoinUpdates(Component& component);
    void LeaveUpdates(Component& component);
    void Bury(Object& object);

    /// Owned, with holes where objects have left.
    std::vector<SceneObject*> _roots;
    size_t _rootHoles = 0;
    std::array<std::map<int, UpdateList>, 3> _updates;
    std::vector<Ref<Component>> _awaitingStart;
    std::vector<const Component*> _beingCreated;
    /// What Destroy was called on; their descendants are destroyed only for being there.
    OrderedSet<Ref<Object>> _doomed;
    std::vector<std::unique_ptr<Object>> _graveyard;
};

} // namespace Orvane::Engine
