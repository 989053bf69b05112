#pragma once

#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "engine/scene/SceneObject.h"

namespace Orvane::Engine {

/// One behaviour or piece of data on a scene object.
///
/// Its life: OnCreate when its object is first active, OnEnable, OnStart, the update steps, OnDisable, OnDestroy.
/// It is in an update step only if it overrides that step. An exception from any of these is logged.
class Component : public Object, public ComponentFinder<Component> {
public:
    static void Describe(TypeBuilder<Component>& type);

    /// The object that it is on, from the end of its constructor.
    SceneObject& Owner() const { return *_owner; }

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);
    /// Between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return _isRunning; }
    bool IsCreated() const { return _isCreated; }
    /// Whether it or its object has been destroyed, and only waits for the frame to end.
    bool IsDestroyed() const { return _isDestroyed || _owner->IsDestroyed(); }

protected:
    /// Every setting and reference is in place, and the other components exist, though they may not be created yet.
    /// It runs on a disabled component too.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before its first update step.
    virtual void OnStart() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only if OnCreate has run. Refs to it, and to whatever is destroyed with it, still resolve.
    virtual void OnDestroy() {}

    // These reach every created component of the object.
    /// The object or one of its ancestors has another parent.
    virtual void OnParentChanged() {}
    /// A child came, left, moved among its siblings or had its active flag changed.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}

    /// After WatchPose(true): the object's world pose has changed since it was last read. This is called in the
    /// middle of the change, so it should only take note, and read the pose later.
    virtual void OnPoseChanged() {}
    void WatchPose(bool watch);

private:
    friend class Lifecycle;
    friend class SceneObject;

    SceneObject* _owner = nullptr;
    /// Its place in the list of each update step, while it is there.
    std::array<int32_t, 3> _updateSlots{-1, -1, -1};
    bool _isEnabled = true;
    bool _isCreated = false;
    bool _isRunning = false;
    bool _isStarted = false;
    bool _isDestroyed = false;
    bool _watchesPose = false;
};

} // namespace Orvane::Engine
