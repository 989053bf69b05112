#pragma once

#include "engine/physics/Queries.h"
#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// A simulated body pressing on something solid.
struct Collision {
    Ref<Collider> other;
    Vector3 point;
    /// Away from the other collider.
    Vector3 normal;
    /// What the contact gave to the listener's side in this step.
    Vector3 impulse;
};

/// Tells of what touches the colliders on its object and, if that has a body, every collider of the body. It serves 2D
/// and 3D alike. Overlaps that nobody listens to are never looked for.
///
///     ContactEvents::Of(Owner()).onTriggerEnter.Add(this, &Trap::Spring);  // void Spring(Collider& other)
///
/// Two colliders overlap as triggers when either is one, whether or not anything has a body. Those of one object or
/// one body never do. The events are raised in the physics step, except that a collider which is disabled or destroyed
/// exits at once, so every enter has its exit.
class ContactEvents : public Component {
public:
    Event<Collider&> onTriggerEnter;
    /// In each later step of an overlap.
    Event<Collider&> onTriggerStay;
    Event<Collider&> onTriggerExit;
    /// In each step of a contact, the first included.
    Event<const Collision&> onCollision;

    /// The trigger events of a listener that has no use for colliders off some layers. Enters and stays come only
    /// from colliders whose objects are on `layers` as they are raised; every exit comes, since an object may leave
    /// the layers while it overlaps. The rest never reach its calls, which saves a listener of a crowd's character,
    /// whose colliders overlap many triggers that it does not care about, a call in every step of each.
    struct LayerTriggers {
        LayerMask layers;
        Event<Collider&> onEnter;
        Event<Collider&> onStay;
        Event<Collider&> onExit;
    };

    static void Describe(TypeBuilder<ContactEvents>& type);

    /// Those of an object, added when it has none.
    static ContactEvents& Of(SceneObject& object) { return *object.GetOrAddComponent<ContactEvents>(); }

    /// The events of the listeners to these layers, added when there are none.
    LayerTriggers& TriggersOn(LayerMask layers);
    const std::vector<std::unique_ptr<LayerTriggers>>& LayeredTriggers() const { return _layered; }

protected:
    void OnCreate() override;

private:
    std::vector<std::unique_ptr<LayerTriggers>> _layered;
};

} // namespace Orvane::Engine
