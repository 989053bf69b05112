#pragma once

#include <vector>

#include "engine/physics/space/CastPath.h"

namespace Orvane::Engine {

class Collider;

/// Finds the colliders that may be in a region or on a line, with a tree of bounding boxes. The boxes have some slack,
/// so that most moves leave the tree as it is.
///
/// The tree lives in a few flat arrays rather than in a node per allocation: once it outgrows the cache, a query that
/// hops between scattered nodes pays a miss at nearly every step. After each rebuild the nodes lie in the order in
/// which a query walks them, and the colliders' entries in the order of their places, so that neighbours in the world
/// are neighbours in memory too.
class ColliderTree {
public:
    /// A collider's entry, from 1; 0 is none.
    using Leaf = uint32_t;

    /// Which colliders a search is for.
    enum class Kinds { All, Solid, Triggers };

    struct Crossing {
        Collider* collider = nullptr;
        /// The cast cannot hit it any sooner.
        float distance = 0;
    };

    Leaf Insert(Collider& collider, const Bounds& bounds);
    void Move(Leaf leaf, const Bounds& bounds);
    void Remove(Leaf leaf);
    /// Takes note of whether the collider is a trigger and has listeners.
    void Refresh(Leaf leaf);
    /// Gives an entry a number of the caller's, such as the step that last tested it, which a search can pass over
    /// without a look at the collider. An entry starts with 0.
    void Stamp(Leaf leaf, uint32_t stamp) { _stamps[leaf - 1] = stamp; }

    /// Those whose boxes, with their slack, reach into the region.
    void FindInRegion(const Bounds& region, std::vector<Collider*>& found);
    /// Only those whose own bounds, as last given, intersect the region; with `listening`, only those that have
    /// listeners for their trigger events; and none stamped with `skipped`, unless that is 0.
    void FindTouching(const Bounds& region, Kinds kinds, bool listening, std::vector<Collider*>& found,
                      uint32_t skipped = 0);
    /// Along a path that is swept by a box of these extents.
    void FindOnPath(const CastPath& path, Vector3 extents, std::vector<Crossing>& found);

private:
    struct Box {
        Vector3 min;
        Vector3 max;
    };

    /// 32 bytes, two to a cache line. A branch names its two children and holds the box round them. A leaf holds its
    /// collider's own bounds, its entry second, and first a negative number that says whether the collider is a
    /// trigger and may have listeners, so that a query can pass it over without a look elsewhere.
    struct alignas(32) Node {
        Vector3 min;
        int32_t first;
        Vector3 max;
        int32_t second;

        bool IsLeaf() const { return first < 0; }
        bool IsTrigger() const { return (-1 - first) & 1; }
        bool MayListen() const { return (-1 - first) & 2; }
    };

    /// Where an entry sits in the trees.
    struct Place {
        int32_t node = -1;
        bool isWide = false;
    };

    /// One binary tree of boxes; its leaves name entries. Each leaf also has a box with slack, which the branches
    /// above it hold, so that a collider can move a little without a change to them.
    class Hierarchy {
    public:
        bool IsEmpty() const { return _root < 0; }
        int LeafCount() const { return _leafCount; }
        const std::vector<Node>& Nodes() const { return _nodes; }
        const Box& SlackBox(int32_t leaf) const { return _slackBoxes[leaf]; }
        int32_t Root() const { return _root; }

        int32_t Insert(const Node& leaf, const Box& slackBox);
        void Remove(int32_t leaf);
        /// Gives a leaf new bounds and flags within its box with slack.
        void Update(int32_t leaf, const Box& bounds, int32_t flags);
        /// Gives a leaf a new box with slack too, and widens or narrows the branches above it to match, without any
        /// new shape.
        void Refit(int32_t leaf, const Box& bounds, int32_t flags, const Box& slackBox);
        void RenameEntry(int32_t leaf, uint32_t entry) { _nodes[leaf].second = static_cast<int32_t>(entry); }
        /// Builds the tree anew over its leaves, halving them across their widest spread. The nodes come out in walk
        /// order, and the leaves in an order of place.
        void Rebuild();

    private:
        struct Loose {
            Node leaf;
            Box slackBox;
        };

        int32_t NewNode();
        void FreeNode(int32_t node);
        /// What the branch above a node must hold of it.
        Box HeldBox(int32_t node) const;
        void RefitFrom(int32_t node);
        int32_t Assemble(std::span<Loose> leaves, int32_t parent);

        std::vector<Node> _nodes;
        // Apart from the nodes, as only changes need them:
        std::vector<Box> _slackBoxes;
        std::vector<int32_t> _parents;
        std::vector<int32_t> _freeNodes;
        int32_t _root = -1;
        int _leafCount = 0;
    };

    static int32_t LeafFlagsOf(const Collider& collider);
    Hierarchy& TreeOf(const Place& place) { return place.isWide ? _wideTree : _tree; }
    void Rebuild();
    /// Visits the branches that `enters` accepts, and hands their leaves to `visit`.
    void Walk(auto enters, auto visit);
    void WalkFrom(const Hierarchy& tree, int32_t node, auto enters, auto visit);

    Hierarchy _tree;
    /// The few colliders that span much of the world, such as the floor of a map. In the main tree every branch above
    /// one of them would span the world too, so that every query went all the way down to it.
    Hierarchy _wideTree;
    // By entry.
    std::vector<Collider*> _colliders;
    std::vector<Place> _places;
    std::vector<uint32_t> _stamps;
    std::vector<Leaf> _freeLeaves;
    int _disorder = 0;
};

} // namespace Orvane::Engine
