#pragma once

#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// Where systems run in a frame. The rest of the frame lies between them, as noted.
enum class FramePhase {
    // Each fixed step that is due: FixedUpdate, then
    Physics,
    // and the routines that wait for a fixed step.
    Input,
    Interface,
    // The routines that are due, then Update.
    Navigation,
    Animation,
    // LateUpdate.
    Layout,
    Draw,
    // The routines that wait for the end of the frame, then the destroy hooks.
    Finish,
};

/// World-wide machinery, such as physics. It is made on first use and lasts until the world is reset.
class System : public Referable {
public:
    virtual void Run(FramePhase phase) = 0;
};

/// The one world of this process: its objects and its frame.
namespace World {

/// The execution order of whatever follows other objects in LateUpdate, as a camera does.
inline constexpr int CAMERA_ORDER = 10000;

/// An empty, active object.
SceneObject* Create(std::string name = {}, SceneObject* parent = nullptr);

/// In the order in which they became root objects.
std::vector<SceneObject*> Roots();

/// Lets a root object outlive its scene.
void KeepAcrossScenes(SceneObject& object);

template <class T>
T* Find(Inactive inactive = Inactive::Skip) {
    T* found = nullptr;
    Detail::SearchWorld(inactive, Detail::KeepFirst<T>, &found);
    return found;
}

template <class T>
std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) {
    std::vector<T*> found;
    Detail::SearchWorld(inactive, Detail::KeepAll<T>, &found);
    return found;
}

System& AddSystem(std::unique_ptr<System> system);

template <class T>
T& GetSystem() {
    static Ref<T> system;
    if (!system)
        system = &static_cast<T&>(AddSystem(std::make_unique<T>()));
    return *system;
}

/// Runs one frame that lasted this many real seconds.
void Step(double unscaledSeconds);

/// Destroys every object, stops every routine, ends every system and restarts the clocks.
void Reset();

} // namespace World

/// Where a copy goes. What is not given stays as in the original, relative to the new parent.
struct Placement {
    SceneObject* parent = nullptr;
    /// In world space.
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    /// Receives the copy before any of it is created, to supply settings and references.
    std::function<void(SceneObject& copy)> prepare;
};

Object* InstantiateObject(const Object& original, const Placement& placement);

/// Copies an object with its tree, or the object that a component is on, and returns the twin of what it was given.
/// Only described fields are copied. An active copy is created and enabled before this returns.
template <class T>
T* Instantiate(const T& original, const Placement& placement = {}) {
    return Cast<T>(InstantiateObject(*AsObject(&original), placement));
}

template <class T>
T* Instantiate(const T& original, SceneObject* parent) {
    return Instantiate(original, Placement{.parent = parent});
}

template <class T>
T* Instantiate(const T& original, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr) {
    return Instantiate(original, Placement{parent, position, rotation});
}

/// Disables an object's tree, or one component, at once. The destroy hooks run at the end of the frame, and Refs
/// resolve until they have returned. Null, and anything already destroyed, is ignored.
void Destroy(SceneObject* object);
void Destroy(Component* component);
/// The same, after a delay in game time.
void Destroy(SceneObject* object, double seconds);
/// Runs the destroy hooks and ends the Refs before it returns. The memory stays until the end of the frame.
void DestroyNow(SceneObject* object);
void DestroyNow(Component* component);

} // namespace Orvane::Engine
