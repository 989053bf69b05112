#include "engine/physics/space/ColliderTree.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <LinearMath/btAlignedAllocator.h>

#include "engine/physics/Collider.h"
#include "engine/physics/geometry/BulletMath.h"

namespace Orvane::Engine {
namespace {

constexpr float NEW_LEAF_SLACK = 0.01f;
constexpr float MOVED_LEAF_SLACK = 0.4f;
// Inserting a leaf does not balance the tree, so it is built anew from time to time. New leaves do more harm than moved
// ones, because a map's objects tend to arrive in rows.
constexpr int NEW_LEAF_DISORDER = 8;
constexpr int TOLERATED_DISORDER_PER_LEAF = 4;

btDbvtVolume VolumeOf(const Bounds& bounds, float slack = 0) {
    return btDbvtVolume::FromCE(ToBullet(bounds.center), ToBullet(bounds.Extents() + slack));
}

void Dismantle(btDbvtNode* node, std::vector<btDbvtNode*>& leaves, std::vector<btDbvtNode*>& branches) {
    (node->isleaf() ? leaves : branches).push_back(node);
    if (node->isinternal()) {
        Dismantle(node->childs[0], leaves, branches);
        Dismantle(node->childs[1], leaves, branches);
    }
}

/// Halves the leaves across their widest spread. Bullet's own rebuild takes whichever axis splits most evenly, which on
/// a flat map makes long strips that every query crosses.
btDbvtNode* Assemble(std::span<btDbvtNode*> leaves, btDbvtNode* parent, std::vector<btDbvtNode*>& branches) {
    if (leaves.size() == 1) {
        leaves.front()->parent = parent;
        return leaves.front();
    }
    btVector3 low = leaves.front()->volume.Center();
    btVector3 high = low;
    for (const btDbvtNode* leaf : leaves) {
        low.setMin(leaf->volume.Center());
        high.setMax(leaf->volume.Center());
    }
    const int axis = (high - low).maxAxis();
    const size_t half = leaves.size() / 2;
    std::ranges::nth_element(leaves, leaves.begin() + half, {},
                             [&](const btDbvtNode* leaf) { return leaf->volume.Center()[axis]; });

    btDbvtNode* branch = branches.back();
    branches.pop_back();
    branch->parent = parent;
    branch->childs[0] = Assemble(leaves.first(half), branch, branches);
    branch->childs[1] = Assemble(leaves.subspan(half), branch, branches);
    Merge(branch->childs[0]->volume, branch->childs[1]->volume, branch->volume);
    return branch;
}

/// Copies a tree into nodes that lie one after another in the order in which a query walks them. Bullet gives every
/// node an allocation of its own wherever the heap has room, and once the tree outgrows the cache, a query that
/// hops between those pays a miss at nearly every node. The old nodes are `retired`, for the caller to free.
btDbvtNode* Relocate(btDbvtNode* old, btDbvtNode* parent, std::vector<btDbvtNode*>& retired) {
    // The same allocator as Bullet's own, which frees these nodes when they leave the tree.
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode(*old);
    node->parent = parent;
    retired.push_back(old);
    if (node->isinternal()) {
        node->childs[0] = Relocate(old->childs[0], node, retired);
        node->childs[1] = Relocate(old->childs[1], node, retired);
    }
    return node;
}

} // namespace

ColliderTree::ColliderTree() : _tree(std::make_unique<btDbvt>()) {}

ColliderTree::~ColliderTree() = default;

btDbvtNode* ColliderTree::Insert(Collider& collider, const Bounds& bounds) {
    _disorder += NEW_LEAF_DISORDER;
    return _tree->insert(VolumeOf(bounds, NEW_LEAF_SLACK), &collider);
}

void ColliderTree::Move(btDbvtNode* leaf, const Bounds& bounds) {
    btDbvtVolume volume = VolumeOf(bounds);
    if (_tree->update(leaf, volume, MOVED_LEAF_SLACK))
        ++_disorder;
}

void ColliderTree::Remove(btDbvtNode* leaf) {
    _tree->remove(leaf);
}

void ColliderTree::Rebuild() {
    std::vector<btDbvtNode*> leaves;
    std::vector<btDbvtNode*> branches;
    Dismantle(_tree->m_root, leaves, branches);
    btDbvtNode* root = Assemble(leaves, nullptr, branches);

    std::vector<btDbvtNode*> retired;
    _tree->m_root = Relocate(root, nullptr, retired);
    for (btDbvtNode* node : retired)
        btAlignedFree(node);
    leaves.clear();
    branches.clear();
    Dismantle(_tree->m_root, leaves, branches);
    for (btDbvtNode* leaf : leaves)
        static_cast<Collider*>(leaf->data)->_leaf = leaf;
    _disorder = 0;
}

void ColliderTree::Walk(auto enters, auto visit) {
    if (_tree->empty())
        return;
    if (_disorder > TOLERATED_DISORDER_PER_LEAF * (_tree->m_leaves + 64))
        Rebuild();

    _stack.push_back(_tree->m_root);
    while (!_stack.empty()) {
        const btDbvtNode* node = _stack.back();
        _stack.pop_back();
        if (!enters(node->volume))
            continue;
        if (node->isleaf()) {
            visit(static_cast<Collider*>(node->data));
        } else {
            // The nodes lie all over the heap; asking for both children at once lets the two fetches overlap.
            __builtin_prefetch(node->childs[0]);
            __builtin_prefetch(node->childs[1]);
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
