#include "engine/physics/space/ColliderSpace.h"

#include "engine/base/Time.h"

namespace Orvane::Engine {
namespace {

/// A collider that moves again this soon is a platform or a creature, which navigation must not keep baking.
constexpr double RESTLESS_SECONDS = 1;

} // namespace

void ColliderSpace::NoteMoved(Collider& collider) {
    if (!std::exchange(collider._awaitsSync, true)) {
        _moved.push_back(&collider);
        // Navigation looks at scenery between the steps, and all else can wait for the next sync.
        if (collider._isMappedScenery)
            _movedScenery.push_back(&collider);
    }
}

void ColliderSpace::NoteChanged(Collider& collider) {
    if (collider._leaf)
        _tree.Refresh(collider._leaf);
    _triggers.NoteChanged(collider);
    if ((collider._isMappedScenery || collider.IsScenery()) && !std::exchange(collider._awaitsSceneryReview, true))
        _sceneryToReview.push_back(&collider);
}

void ColliderSpace::Update(Collider& collider, bool hasMoved) {
    if (collider._leaf && collider._isSound) {
        _tree.Move(collider._leaf, collider._bounds);
    } else if (collider._isSound) {
        collider._leaf = _tree.Insert(collider, collider._bounds);
        StampTriggerStep(collider);
    } else if (collider._leaf) {
        _tree.Remove(std::exchange(collider._leaf, 0));
    }

    if (hasMoved && collider._isMappedScenery) {
        const double now = Time::Now();
        const std::optional<double> before = std::exchange(collider._lastMoveTime, now);
        collider._isRestless |= before && now > *before && now - *before < RESTLESS_SECONDS;
    }
    NoteChanged(collider);
}

void ColliderSpace::Remove(Collider& collider) {
    if (collider._leaf)
        _tree.Remove(std::exchange(collider._leaf, 0));
    ForgetScenery(collider);
    _triggers.Release(collider);
}

void ColliderSpace::Sync() {
    Place(_moved);
    // Every moved piece of scenery was among them.
    _movedScenery.clear();
}

void ColliderSpace::SyncScenery() {
    Place(_movedScenery);
}

void ColliderSpace::Place(std::vector<Ref<Collider>>& moved) {
    for (Collider* collider : moved) {
        if (collider) {
            collider->_awaitsSync = false;
            collider->Place();
        }
    }
    moved.clear();
}

void ColliderSpace::ReviewScenery() {
    for (Collider* collider : _sceneryToReview) {
        if (!collider)
            continue;
        // One that has moved since the last sync is taken where it is now. Whatever that changes is reviewed here
        // anyway, so it is not listed again.
        collider->Place();
        // Placed now, so that its next move is listed again, for navigation too.
        collider->_awaitsSync = false;
        collider->_awaitsSceneryReview = false;
        ForgetScenery(*collider);
        if (collider->IsScenery()) {
            collider->_sceneryBounds = collider->_bounds;
            collider->_isMappedScenery = true;
            onSceneryChanged.Raise(collider->_bounds);
        }
    }
    _sceneryToReview.clear();
}

void ColliderSpace::ForgetScenery(Collider& collider) {
    collider._isMappedScenery = false;
    if (const std::optional<Bounds> bounds = std::exchange(collider._sceneryBounds, std::nullopt))
        onSceneryChanged.Raise(*bounds);
}

void ColliderSpace::IgnoreLayers(int first, int second, bool ignore) {
    if (AreLayersIgnored(first, second) == ignore)
        return;
    for (const auto& [layer, other] : {std::pair(first, second), std::pair(second, first)}) {
        int32_t& bits = _ignoredLayers[layer & (LAYER_COUNT - 1)].bits;
        bits = ignore ? bits | LayerMask::Of(other) : bits & ~LayerMask::Of(other);
    }
    _triggers.NoteEverythingChanged();
}

bool ColliderSpace::AreLayersIgnored(int first, int second) const {
    return _ignoredLayers[first & (LAYER_COUNT - 1)].Contains(second);
}

bool ColliderSpace::Interact(const Collider& first, const Collider& second) const {
    return &first.Owner() != &second.Owner() && (!first._body || first._body != second._body) &&
           !AreLayersIgnored(first.Owner().Layer(), second.Owner().Layer()) && !first.IsIgnoring(second);
}

} // namespace Orvane::Engine
