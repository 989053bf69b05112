/*
 * Keeps the active flags of objects and the hooks of their components in line with what has been
 * asked for. A change of parent, active flag or destruction goes through Propagate, which
 * recomputes a tree's flags and collects the affected components, and then through Settle, which
 * runs the hooks each one needs. A component that runs for the first time waits in _awaitingStart
 * until RunStarts, and only then joins the update lists. Destruction has two stages: Doom switches
 * things off at once, while Finalize runs the destroy hooks and buries the objects in _graveyard,
 * which EndFrame empties.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/base/Log.h"

namespace Orvane::Engine {
namespace {

// A standard exception ends here, so one failing hook does not keep the other components from
// theirs. State that the caller set before the call stays as it is.
void CallHook(Component& component, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (const std::exception& exception) {
        Log::Write(Log::Level::Exception, component.GetType()->name,
                   fmt::format("{} (on {})", exception.what(), component.Owner().Path()));
    }
}

void ForEachInTree(SceneObject& object, const auto& visit) {
    visit(object);
    // The size is read afresh on every pass, because a visit may run hooks that change the
    // children.
    for (size_t i = 0; i < object.Children().size(); ++i)
        ForEachInTree(*object.Children()[i], visit);
}

/// The components given and all that are in the trees given, parents first.
std::vector<Component*> ComponentsIn(const std::vector<Object*>& objects) {
    std::vector<Component*> components;
    for (Object* object : objects) {
        if (auto* tree = Cast<SceneObject>(object)) {
            ForEachInTree(*tree, [&](SceneObject& member) {
                for (const auto& component : member.Components())
                    components.push_back(component.get());
            });
        } else {
            // Whatever is not a scene object must be a component, as the cast is unchecked.
            components.push_back(static_cast<Component*>(object));
        }
    }
    return components;
}

int ExecutionOrder(const Component* component) {
    return component->GetType()->order;
}

} // namespace

Lifecycle& Lifecycle::Instance() {
    // Never freed: a world that is left standing at exit must not run hooks against statics that are already gone.
    static Lifecycle& instance = *new Lifecycle();
    return instance;
}

std::unique_ptr<SceneObject> Lifecycle::NewObject(std::string name, bool isInTemplate) {
    std::unique_ptr<SceneObject> object = Construct<SceneObject>();
    object->_name = std::move(name);
    object->_isInTemplate = isInTemplate;
    return object;
}

// The owner is set only after construction, so a component's constructor cannot use Owner(). If
// Construct throws, the list is still unchanged.
Component& Lifecycle::Attach(SceneObject& owner, const TypeInfo& type) {
    Component& component = *owner._components.emplace_back(static_cast<Component*>(Construct(type).release()));
    component._owner = &owner;
    return component;
}

Component* Lifecycle::Exchange(Component& old, const TypeInfo* type) {
    SceneObject& owner = old.Owner();
    Component* replacement = type ? &Attach(owner, *type) : nullptr;
    // Looked up after Attach, which may have reallocated the list.
    const auto place = std::ranges::find(owner._components, &old, &std::unique_ptr<Component>::get);
    // The old one goes now, so a move must no longer find it among the pose's watchers.
    std::erase(owner._poseWatchers, &old);
    if (replacement) {
        // The new component takes over the old one's place in the order. With [A, old, C], Attach
        // gives [A, old, C, new], the swap gives [A, new, C, old], and removing the last frees the
        // old one.
        std::swap(*place, owner._components.back());
        owner._components.pop_back();
    } else {
        owner._components.erase(place);
    }
    return replacement;
}

void Lifecycle::Link(SceneObject& object, SceneObject* parent) {
    object._parent = parent;
    if (parent) {
        parent->_children.push_back(&object);
    } else {
        // The slot lets Unlink find a root without a search.
        object._rootSlot = Count(_roots);
        _roots.push_back(&object);
    }
    object.InvalidatePose();
}

void Lifecycle::Unlink(SceneObject& object) {
    if (SceneObject* parent = std::exchange(object._parent, nullptr)) {
        std::erase(parent->_children, &object);
        return;
    }
    _roots[std::exchange(object._rootSlot, -1)] = nullptr;
    // Holes keep the other roots' slots valid, and are closed once they are more than half of the
    // list. With 5 roots, the second to leave gives 4 > 5 and nothing happens; the third gives 6 >
    // 5, so the list shrinks to 2 and the slots are numbered anew.
    if (++_rootHoles * 2 > _roots.size()) {
        std::erase(_roots, nullptr);
        _rootHoles = 0;
        for (int slot = 0; slot < Count(_roots); ++slot)
            _roots[slot]->_rootSlot = slot;
    }
}

// Returns a copy, so hooks may add or remove roots while the caller walks it.
std::vector<SceneObject*> Lifecycle::Roots() const {
    std::vector<SceneObject*> roots = _roots;
    std::erase(roots, nullptr);
    return roots;
}

void Lifecycle::Admit(std::span<SceneObject* const> objects) {
    std::vector<Component*> affected;
    for (SceneObject* object : objects) {
        // This must come before Propagate, which keeps anything in a template inactive.
        ForEachInTree(*object, [](SceneObject& member) { member._isInTemplate = false; });
        Propagate(*object, affected);
        Notify(object->_parent, &Component::OnChildrenChanged);
    }
    SettleInOrder(std::move(affected));
}

// The new parent must lie outside the object's own tree, or the walks would never end. Refresh
// comes last, so components that wake or fall asleep through the move do so after everyone has
// been told.
void Lifecycle::Move(SceneObject& object, SceneObject* parent) {
    SceneObject* oldParent = object._parent;
    Unlink(object);
    Link(object, parent);
    Notify(oldParent, &Component::OnChildrenChanged);
    Notify(parent, &Component::OnChildrenChanged);
    ForEachInTree(object, [](SceneObject& member) { Notify(&member, &Component::OnParentChanged); });
    Refresh(object);
}

void Lifecycle::Refresh(SceneObject& object) {
    std::vector<Component*> affected;
    Propagate(object, affected);
    SettleInOrder(std::move(affected));
}

// Reads the parent's flags, so a parent must be brought up to date before its children. No hook
// runs in here: the whole tree has its new flags before the first component is settled.
void Lifecycle::Propagate(SceneObject& object, std::vector<Component*>& affected) {
    const SceneObject* parent = object._parent;
    const bool isDestroyed = (parent && parent->_isDestroyed) || !object.InstanceId().IsAlive() ||
                             (!_doomed.empty() && _doomed.count(&object) > 0);
    const bool isActive =
        object._isActiveSelf && !object._isInTemplate && !isDestroyed && (!parent || parent->_isActive);
    // Children derive their state from these two flags, so with both unchanged there is nothing to
    // pass on. When a parent goes inactive, for example, the walk stops at a child that was
    // already switched off itself.
    if (isDestroyed == object._isDestroyed && isActive == object._isActive)
        return;
    object._isDestroyed = isDestroyed;
    object._isActive = isActive;
    for (const auto& component : object._components)
        affected.push_back(component.get());
    for (SceneObject* child : object._children)
        Propagate(*child, affected);
}

void Lifecycle::SettleInOrder(std::vector<Component*> components) {
    // The stable sort keeps parents first among components of equal order.
    if (!std::ranges::is_sorted(components, {}, ExecutionOrder))
        std::ranges::stable_sort(components, {}, ExecutionOrder);
    for (Component* component : components)
        Settle(*component);
}

void Lifecycle::Settle(Component& component) {
    // Any hook may change what is wanted, so each step asks afresh.
    const auto isAwake = [&] { return component._owner->_isActive && !component._isDestroyed; };
    // A call from within the component's own OnCreate is left to the outer call, which reads the
    // flags afterwards. If OnCreate calls SetEnabled(false), the nested call returns here, and the
    // outer one finds nothing to run, so OnEnable is not called.
    if (Contains(_beingCreated, &component))
        return;
    if (isAwake() && !component._isCreated) {
        component._isCreated = true;
        _beingCreated.push_back(&component);
        CallHook(component, &Component::OnCreate);
        _beingCreated.pop_back();
    }

    const bool shouldRun = isAwake() && component._isEnabled;
    if (shouldRun == component._isRunning)
        return;
    // Set before the hook, so that a nested call sees the new state. If OnEnable disables its
    // component, the nested Settle runs OnDisable right away.
    component._isRunning = shouldRun;
    if (!shouldRun)
        LeaveUpdates(component);
    else if (component._isStarted)
        JoinUpdates(component);
    else
        _awaitingStart.emplace_back(&component);
    CallHook(component, shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Lifecycle::Notify(SceneObject* object, void (Component::*hook)()) {
    // A null object is allowed, as roots have no parent to tell. Indexing tolerates hooks that add
    // components.
    for (size_t i = 0; object && i < object->_components.size(); ++i) {
        if (Component& component = *object->_components[i]; component._isCreated)
            CallHook(component, hook);
    }
}

void Lifecycle::JoinUpdates(Component& component) {
    const TypeInfo& type = *component.GetType();
    for (size_t step = 0; step < _updates.size(); ++step) {
        // Bit n of updateSteps stands for step n: a value of 5 joins steps 0 and 2 but not 1. A
        // slot that is already taken prevents a second entry.
        if ((type.updateSteps >> step & 1) == 0 || component._updateSlots[step] >= 0)
            continue;
        UpdateList& list = _updates[step][type.order];
        component._updateSlots[step] = Count(list.components);
        list.components.push_back(&component);
    }
}

void Lifecycle::LeaveUpdates(Component& component) {
    for (size_t step = 0; step < _updates.size(); ++step) {
        const int slot = std::exchange(component._updateSlots[step], -1);
        if (slot < 0)
            continue;
        UpdateList& list = _updates[step].at(component.GetType()->order);
        // A hole rather than an erase, because RunUpdates may be walking this very list by index.
        list.components[slot] = nullptr;
        list.hasHoles = true;
    }
}

void Lifecycle::RunStarts() {
    while (!_awaitingStart.empty()) {
        std::vector<Component*> batch;
        // The queue is taken out whole, so components that are enabled during OnStart form the
        // next batch.
        for (const Ref<Component>& component : std::exchange(_awaitingStart, {})) {
            if (component)
                batch.push_back(component);
        }
        std::ranges::stable_sort(batch, {}, ExecutionOrder);
        for (Component* component : batch) {
            // A component disabled in the meantime stays unstarted, and is queued again when it is
            // next enabled. That can leave it in the queue twice, and _isStarted lets only the
            // first entry through.
            if (!component->_isRunning || std::exchange(component->_isStarted, true))
                continue;
            CallHook(*component, &Component::OnStart);
            // OnStart may have disabled it.
            if (component->_isRunning)
                JoinUpdates(*component);
        }
    }
}

void Lifecycle::RunUpdates(UpdateStep step) {
    static constexpr std::array HOOKS{&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
    const auto stepIndex = static_cast<size_t>(step);
    RunStarts();
    // The map goes through the execution orders from low to high.
    for (auto& [order, list] : _updates[stepIndex]) {
        // Holes are closed before the walk. [A, null, C] becomes [A, C], and the slot of C changes
        // from 2 to 1.
        if (std::exchange(list.hasHoles, false)) {
            std::erase(list.components, nullptr);
            for (int slot = 0; slot < Count(list.components); ++slot)
                list.components[slot]->_updateSlots[stepIndex] = slot;
        }
        // The count is fixed first, so a component that joins this list during the step waits for
        // the next run.
        const size_t count = list.components.size();
        for (size_t i = 0; i < count; ++i) {
            if (Component* component = list.components[i])
                CallHook(*component, HOOKS[stepIndex]);
        }
    }
}

void Lifecycle::Doom(SceneObject& object) {
    // The object must be in _doomed before Refresh, since that is where Propagate looks. A second
    // call ends here.
    if (!object.InstanceId().IsAlive() || !_doomed.insert(&object).second)
        return;
    Refresh(object);
    Notify(object._parent, &Component::OnChildrenChanged);
}

void Lifecycle::Doom(Component& component) {
    if (!component.InstanceId().IsAlive() || std::exchange(component._isDestroyed, true))
        return;
    _doomed.insert(&component);
    Settle(component);
}

void Lifecycle::Finalize(const std::vector<Object*>& doomed) {
    // Clearing _isCreated makes OnDestroy run once, even for a component that is listed twice
    // because both its object and a parent were doomed.
    for (Component* component : ComponentsIn(doomed)) {
        // An earlier hook may have moved it to safety.
        if (component->IsDestroyed() && std::exchange(component->_isCreated, false))
            CallHook(*component, &Component::OnDestroy);
    }
    // The routines' scope guards run now, while every Ref still resolves.
    for (Component* component : ComponentsIn(doomed))
        component->StopRoutines();
    for (Object* object : doomed) {
        // Burying a parent also retires the doomed children in its tree, so they are passed over
        // here.
        if (object->InstanceId().IsAlive())
            Bury(*object);
    }
}

void Lifecycle::Bury(Object& object) {
    for (Component* component : ComponentsIn({&object}))
        component->Retire();
    if (auto* tree = Cast<SceneObject>(&object)) {
        // Kept now, because Unlink clears it.
        SceneObject* parent = tree->_parent;
        ForEachInTree(*tree, [](SceneObject& member) { member.Retire(); });
        Unlink(*tree);
        _graveyard.emplace_back(tree);
        Notify(parent, &Component::OnChildrenChanged);
        return;
    }
    auto& component = static_cast<Component&>(object);
    // This must happen while the component is still on its owner, whose list of watchers is
    // rebuilt without it.
    component.WatchPose(false);
    auto& siblings = component._owner->_components;
    const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    // Ownership moves to the graveyard before the erase, which would otherwise free a component
    // that hooks may still be using.
    _graveyard.push_back(std::move(*place));
    siblings.erase(place);
}

void Lifecycle::EndFrame() {
    // Destroy hooks may doom more. With two entries the first batch takes both, and a third that
    // is added meanwhile makes the next batch.
    for (size_t done = 0; done < _doomed.size();) {
        std::vector<Object*> batch;
        for (; done < _doomed.size(); ++done) {
            if (Object* object = *_doomed.nth(done))
                batch.push_back(object);
        }
        Finalize(batch);
    }
    if (!_doomed.empty())
        _doomed.clear();
    // In the order of burial, so that a component goes before the object that it was taken from.
    for (std::unique_ptr<Object>& object : std::exchange(_graveyard, {}))
        object.reset();
}

void Lifecycle::DestroyRoots(bool survivorsToo) {
    std::vector<Object*> doomed;
    for (SceneObject* root : Roots()) {
        // A hook run by an earlier Doom may have put this root under another object, and then it
        // is no longer one.
        if ((survivorsToo || !root->_survivesScenes) && !root->_parent) {
            Doom(*root);
            doomed.push_back(root);
        }
    }
    Finalize(doomed);
}

} // namespace Orvane::Engine
