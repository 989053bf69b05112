#include "engine/physics/space/ColliderTree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/geometry/BulletMath.h"

namespace Orvane::Engine {
namespace {

constexpr float NEW_LEAF_SLACK = 0.01f;
constexpr float MOVED_LEAF_SLACK = 0.4f;
/// Bullet pairs up groups of at most this many leaves by brute force.
constexpr int BRUTE_FORCE_LEAVES = 8;

btDbvtVolume VolumeOf(const Bounds& bounds, float slack = 0) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.Extents() + slack));
}

} // namespace

ColliderTree::ColliderTree() : _tree(std::make_unique<btDbvt>()) {}

ColliderTree::~ColliderTree() = default;

btDbvtNode* ColliderTree::Insert(Collider& collider, const Bounds& bounds) {
    ++_insertsSinceRebuild;
    return _tree->insert(VolumeOf(bounds, NEW_LEAF_SLACK), &collider);
}

void ColliderTree::Move(btDbvtNode* leaf, const Bounds& bounds) {
    btDbvtVolume volume = VolumeOf(bounds);
    _tree->update(leaf, volume, MOVED_LEAF_SLACK);
}

void ColliderTree::Remove(btDbvtNode* leaf) {
    _tree->remove(leaf);
}

void ColliderTree::Walk(auto enters, auto visit) {
    // Insertion does not balance the tree, and a map's objects tend to arrive in rows.
    if (_insertsSinceRebuild > _tree->m_leaves / 2 + 32) {
        _tree->optimizeTopDown(BRUTE_FORCE_LEAVES);
        _insertsSinceRebuild = 0;
    }

    if (_tree->m_root)
        _stack.push_back(_tree->m_root);
    while (!_stack.empty()) {
        const btDbvtNode* node = _stack.back();
        _stack.pop_back();
        if (!enters(node->volume))
            continue;
        if (node->isleaf()) {
            visit(static_cast<Collider*>(node->data));
        } else {
            _stack.push_back(node->childs[1]);
            _stack.push_back(node->childs[0]);
        }
    }
}

void ColliderTree::FindInRegion(const Bounds& region, std::vector<Collider*>& found) {
    const btDbvtVolume wanted = VolumeOf(region);
    Walk([&](const btDbvtVolume& volume) { return Intersect(volume, wanted); },
         [&](Collider* collider) { found.push_back(collider); });
}

void ColliderTree::FindOnPath(const CastPath& path, Vector3 extents, std::vector<Crossing>& found) {
    // A large number in place of infinity keeps 0 * inverse from being NaN.
    const Vector3 inverse = glm::clamp(1.0f / path.ray.direction, -1e20f, 1e20f);
    extents += NEW_LEAF_SLACK;
    float enter = 0;
    const auto crosses = [&](const btDbvtVolume& volume) {
        const Vector3 toMin = (FromBullet(volume.Mins()) - extents - path.ray.origin) * inverse;
        const Vector3 toMax = (FromBullet(volume.Maxs()) + extents - path.ray.origin) * inverse;
        const Vector3 near = glm::min(toMin, toMax);
        const Vector3 far = glm::max(toMin, toMax);
        enter = std::max({near.x, near.y, near.z, 0.0f});
        return enter <= std::min({far.x, far.y, far.z, path.length});
    };
    Walk(crosses, [&](Collider* collider) { found.push_back({collider, enter}); });
}

} // namespace Orvane::Engine
