#pragma once

#include "engine/physics/Positive.h"
#include "engine/physics/geometry/Convex.h"
#include "engine/scene/Component.h"

namespace Orvane::Engine {

class ColliderSpace;
class ContactEvents;
class PhysicsBody;

/// A shape that queries find and that blocks movement or, as a trigger, only notices it. It follows its object's pose
/// and scale, and belongs to the nearest body at or above that object. Without one it is static, though it may move.
class Collider : public Component {
public:
    static void Describe(TypeBuilder<Collider>& type);

    virtual bool Is2D() const = 0;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    /// Null for a static collider.
    PhysicsBody* Body() const { return _body; }

    // These see the object's present pose, synchronised or not, and work on a disabled collider too.
    Bounds GetBounds() const;
    /// The point itself when it is inside. Meshes and height fields have no inside.
    Vector3 ClosestPoint(Vector3 point) const;
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const;
    /// Appends, in world space, at least the pieces that reach into the region.
    void CollectPieces(const Bounds& region, std::vector<Convex>& pieces) const;

    /// Makes two colliders pass through each other, without trigger events, until it is undone or one is destroyed.
    void Ignore(Collider& other, bool ignore = true);
    bool IsIgnoring(const Collider& other) const;

    /// Whether it is part of the land: solid, 3D, without a body, and not seen to keep moving.
    bool IsScenery() const;

    /// Lets the colliders of a tree find their body and their listeners again.
    static void RebindTree(SceneObject& root);

protected:
    /// The shape in world space or, for a collider of many pieces, a box round them all.
    virtual Convex MakeHull() const = 0;
    virtual void AppendPieces(const Bounds& region, std::vector<Convex>& pieces) const;
    virtual std::optional<Approach> CastRay(const Ray& ray, float maxDistance) const;
    virtual bool MovesItself() const { return false; }

    /// Changes a setting that the shape depends on.
    template <class Value>
    void Reshape(Value& setting, const Value& value) {
        if (setting != value) {
            setting = value;
            OnShapeChanged();
        }
    }
    void OnShapeChanged();
    /// Brings the hull up to date with the object's pose.
    void Place() const;
    /// Whether it is enabled, and its present pose and size are usable.
    bool IsInWorld() const;
    const Convex& Hull() const { return _hull; }
    ColliderSpace* Space() const { return _space; }

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { Rebind(); }
    void OnLayerChanged() override;
    void OnPoseChanged() override;

private:
    friend class ColliderSpace;
    friend class ColliderTree;
    friend class Simulation;
    friend class TriggerTracker;

    /// Another collider that this one overlaps as a trigger.
    struct Overlap {
        Collider* other = nullptr;
        bool isAnnounced = false;
    };

    void Rebind();
    void SetBody(PhysicsBody* body);
    void RebuildHull();
    bool HasListeners() const { return _listeners[0] || _listeners[1]; }

    // What the frame reads of every collider that moves comes first, so that it shares as few cache lines as can be
    // with the rest.
    bool _isTrigger = false;
    /// False while the pose or a size is not a usable number. Nothing finds the collider then.
    bool _isSound = false;
    bool _isRestless = false;
    bool _awaitsSync = false;
    bool _awaitsTriggerTest = false;
    bool _awaitsSceneryReview = false;
    /// Whether navigation knows it as scenery: `_sceneryBounds` has a value. Kept here, as every move asks it.
    bool _isMappedScenery = false;
    /// Whether the trigger announcements look at it: it has listeners and overlaps.
    bool _isAnnouncing = false;
    // While it is enabled:
    /// Its entry in the space, from 1.
    uint32_t _leaf = 0;
    /// The trigger step that last tested it, so that a pair of two that both moved is tested once.
    uint32_t _triggerStep = 0;
    /// While it awaits a trigger test, its entry among the changed colliders.
    uint32_t _triggerTestSlot = 0;
    /// The pose that the hull was made for; none when the shape has changed since.
    std::optional<uint32_t> _poseVersion;
    ColliderSpace* _space = nullptr;
    PhysicsBody* _body = nullptr;
    // What a test reads of the other collider of a pair (bounds, hull, listeners) lies together, before what only the
    // collider's own tests read.
    Bounds _bounds;
    Convex _hull;
    /// Those of its object and of its body's.
    std::array<Ref<ContactEvents>, 2> _listeners;
    std::vector<Overlap> _overlaps;
    std::vector<Ref<Collider>> _ignored;
    uint32_t _hullVersion = 0;
    /// Where navigation knows it to be.
    std::optional<Bounds> _sceneryBounds;
    std::optional<double> _lastMoveTime;
};

/// A collider of the 3D world.
class Collider3D : public Collider {
public:
    bool Is2D() const override { return false; }
};

/// A collider of the 2D world, the XY plane. Of its object's pose it takes x, y and the turn about Z.
class Collider2D : public Collider {
public:
    bool Is2D() const override { return true; }

protected:
    /// A rectangle given in the object's space, as a piece of the plane.
    OrientedBox PlaceRectangle(Vector2 center, Vector2 size) const;
};

} // namespace Orvane::Engine
