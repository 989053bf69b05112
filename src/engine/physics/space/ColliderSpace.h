#pragma once

#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/space/ColliderTree.h"
#include "engine/physics/space/TriggerTracker.h"

namespace Orvane::Engine {

/// The enabled colliders of one dimension: where they are, which of them interact, and the answers to queries.
class ColliderSpace {
public:
    /// Scenery has come to, or gone from, these bounds.
    Event<const Bounds&> onSceneryChanged;

    // For the colliders themselves.
    void NoteMoved(Collider& collider);
    /// Something has changed that decides whom it overlaps, or whether it is scenery.
    void NoteChanged(Collider& collider);
    /// It has a new hull.
    void Update(Collider& collider, bool hasMoved);
    void Remove(Collider& collider);

    void Sync();
    /// Syncs only the moved colliders that navigation knows as scenery.
    void SyncScenery();
    void SetAutoSync(bool autoSync) { _autoSync = autoSync; }
    /// Raises onSceneryChanged for what has changed. This waits until it is asked for, because a collider that is being
    /// set up passes for scenery until it has been made a trigger or given its body.
    void ReviewScenery();
    void StepTriggers() { _triggers.Step(); }
    /// Lets the tree know which trigger step last tested the collider.
    void StampTriggerStep(const Collider& collider) { _tree.Stamp(collider._leaf, collider._triggerStep); }

    void IgnoreLayers(int first, int second, bool ignore);
    bool AreLayersIgnored(int first, int second) const;
    /// Whether two colliders may block or trigger each other.
    bool Interact(const Collider& first, const Collider& second) const;

    /// Appends the colliders whose bounds reach into the region, and some that are close to it.
    void FindNear(const Bounds& region, std::vector<Collider*>& found);
    /// Appends only the colliders of those kinds whose bounds, as last synchronised, intersect the region; with
    /// `listening`, only those that have listeners for their trigger events; and none that the trigger step `skipped`
    /// has tested, unless that is 0.
    void FindTouching(const Bounds& region, ColliderTree::Kinds kinds, std::vector<Collider*>& found,
                      bool listening = false, uint32_t skipped = 0);
    int Raycast(const Ray& ray, float maxDistance, QueryFilter filter, std::span<RaycastHit> hits);
    /// `shape` is a capsule or a box.
    int ShapeCast(const Convex& shape, Vector3 direction, float maxDistance, QueryFilter filter,
                  std::span<RaycastHit> hits);
    int Overlap(const Convex& shape, QueryFilter filter, std::span<Ref<Collider>> colliders);
    std::vector<Collider*> Overlap(const Convex& shape, QueryFilter filter);

    // These see one collider as it was last synchronised.
    static void AppendSyncedPieces(const Collider& collider, const Bounds& region, std::vector<Convex>& pieces);
    static bool TestOverlap(const Collider& collider, const Convex& shape);
    static std::optional<RaycastHit> TestRay(Collider& collider, const CastPath& path);

private:
    static std::optional<RaycastHit> TestShape(Collider& collider, const Convex& shape, const CastPath& path);
    /// Fills `hits` with the nearest results of `test` on the colliders along a path.
    int Cast(CastPath path, Vector3 extents, QueryFilter filter, std::span<RaycastHit> hits, auto test);
    void FindOverlapping(const Convex& shape, QueryFilter filter, size_t limit, std::vector<Collider*>& found);
    void ForgetScenery(Collider& collider);
    /// Brings the listed colliders up to date with their poses, and empties the list.
    static void Place(std::vector<Ref<Collider>>& moved);

    ColliderTree _tree;
    TriggerTracker _triggers{*this};
    std::array<LayerMask, LAYER_COUNT> _ignoredLayers;
    /// May hold a collider twice, or one that a sync of the scenery has placed already.
    std::vector<Ref<Collider>> _moved;
    std::vector<Ref<Collider>> _movedScenery;
    std::vector<Ref<Collider>> _sceneryToReview;
    bool _autoSync = true;
};

} // namespace Orvane::Engine
