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
    void Move(btDbvtNode* leaf, const Bounds& bounds);
    void Remove(btDbvtNode* leaf);

    void FindInRegion(const Bounds& region, std::vector<Collider*>& found);
    /// Along a path that is swept by a box of these extents.
    void FindOnPath(const CastPath& path, Vector3 extents, std::vector<Crossing>& found);

private:
    void Rebuild();
    /// Visits the leaves below the nodes that `enters` accepts.
    void Walk(auto enters, auto visit);

    std::unique_ptr<btDbvt> _tree;
    std::vector<const btDbvtNode*> _stack;
    int _disorder = 0;
};

} // namespace Orvane::Engine
