#pragma once

#include <memory>
#include <vector>

#include "engine/physics/space/CastPath.h"

struct btDbvt;
struct btDbvtNode;

namespace Orvane::Engine {

/// Finds the colliders that may be in a region or on a line, with Bullet's tree of bounding boxes. The boxes have some
/// slack, so that most moves leave the tree as it is.
class ColliderTree {
public:
    struct Crossing {
        Collider* collider = nullptr;
        /// The cast cannot hit it any sooner.
        float distance = 0;
    };

    ColliderTree();
    ~ColliderTree();

    btDbvtNode* Insert(Collider& collider, const Bounds& bounds);
    /// A leaf that grows wide or shrinks back is replaced, and its collider told of the new one.
    void Move(btDbvtNode* leaf, const Bounds& bounds);
    void Remove(btDbvtNode* leaf);

    void FindInRegion(const Bounds& region, std::vector<Collider*>& found);
    /// Along a path that is swept by a box of these extents.
    void FindOnPath(const CastPath& path, Vector3 extents, std::vector<Crossing>& found);

private:
    void Rebuild();
    bool IsWide(const btDbvtNode* leaf) const { return std::ranges::find(_wideLeaves, leaf) != _wideLeaves.end(); }
    /// Visits the leaves below the nodes that `enters` accepts.
    void Walk(auto enters, auto visit);
    void Walk(const btDbvt& tree, auto enters, auto visit);

    std::unique_ptr<btDbvt> _tree;
    /// The few colliders that span much of the world, such as the floor of a map. In the main tree every branch above
    /// one of them would span the world too, so that every query went all the way down to it, and every moved leaf
    /// that was put back in the tree would be drawn towards it.
    std::unique_ptr<btDbvt> _wideTree;
    std::vector<const btDbvtNode*> _wideLeaves;
    std::vector<const btDbvtNode*> _stack;
    int _disorder = 0;
};

} // namespace Orvane::Engine
