#include "engine/physics/space/ColliderTree.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace Orvane::Engine {
namespace {

constexpr int32_t NO_NODE = -1;
constexpr float NEW_LEAF_SLACK = 0.01f;
constexpr float MOVED_LEAF_SLACK = 0.4f;
// Refitting keeps the shape of the tree, which grows worse as leaves wander from their neighbours, so the tree is built
// anew from time to time. New leaves do more harm than moved ones, because a map's objects tend to arrive in rows.
constexpr int NEW_LEAF_DISORDER = 8;
constexpr int TOLERATED_DISORDER_PER_LEAF = 4;
constexpr float WIDE_COLLIDER_SIZE = 128;

bool IsWideRegion(const Bounds& bounds) {
    return std::max({bounds.size.x, bounds.size.y, bounds.size.z}) > WIDE_COLLIDER_SIZE;
}

Vector3 CenterOf(const Vector3& min, const Vector3& max) {
    return (min + max) * 0.5f;
}

/// Half the surface: what a box costs, in proportion, the queries that cross it.
float CostOf(const Vector3& min, const Vector3& max) {
    const Vector3 size = max - min;
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

bool Overlaps(const Vector3& min, const Vector3& max, const Vector3& otherMin, const Vector3& otherMax) {
    return glm::all(glm::lessThanEqual(min, otherMax)) && glm::all(glm::greaterThanEqual(max, otherMin));
}

} // namespace

// The hierarchy.

int32_t ColliderTree::Hierarchy::NewNode() {
    if (!_freeNodes.empty()) {
        const int32_t node = _freeNodes.back();
        _freeNodes.pop_back();
        return node;
    }
    _nodes.emplace_back();
    _parents.push_back(NO_NODE);
    return static_cast<int32_t>(_nodes.size() - 1);
}

void ColliderTree::Hierarchy::FreeNode(int32_t node) {
    _freeNodes.push_back(node);
}

int32_t ColliderTree::Hierarchy::Insert(const Box& box, uint32_t entry) {
    const int32_t leaf = NewNode();
    _nodes[leaf] = {box.min, NO_NODE, box.max, static_cast<int32_t>(entry)};
    ++_leafCount;
    if (_root == NO_NODE) {
        _root = leaf;
        _parents[leaf] = NO_NODE;
        return leaf;
    }

    // Down to where the new leaf adds the least to the boxes above it, as the sibling of a leaf or of a branch.
    int32_t sibling = _root;
    while (!_nodes[sibling].IsLeaf()) {
        const Node& node = _nodes[sibling];
        const float joined = CostOf(glm::min(node.min, box.min), glm::max(node.max, box.max));
        const float here = 2 * joined;
        const float inherited = 2 * (joined - CostOf(node.min, node.max));
        const auto costBelow = [&](int32_t child) {
            const Node& below = _nodes[child];
            const float grown = CostOf(glm::min(below.min, box.min), glm::max(below.max, box.max));
            return inherited + (below.IsLeaf() ? grown : grown - CostOf(below.min, below.max));
        };
        const float first = costBelow(node.first);
        const float second = costBelow(node.second);
        if (here < first && here < second)
            break;
        sibling = first <= second ? node.first : node.second;
    }

    const int32_t branch = NewNode();
    const int32_t above = _parents[sibling];
    const Node& near = _nodes[sibling];
    _nodes[branch] = {glm::min(near.min, box.min), sibling, glm::max(near.max, box.max), leaf};
    _parents[branch] = above;
    _parents[sibling] = branch;
    _parents[leaf] = branch;
    if (above == NO_NODE) {
        _root = branch;
    } else {
        Node& parent = _nodes[above];
        (parent.first == sibling ? parent.first : parent.second) = branch;
        RefitFrom(above);
    }
    return leaf;
}

void ColliderTree::Hierarchy::Remove(int32_t leaf) {
    --_leafCount;
    FreeNode(leaf);
    if (leaf == _root) {
        _root = NO_NODE;
        return;
    }
    const int32_t parent = _parents[leaf];
    const int32_t above = _parents[parent];
    const int32_t sibling = _nodes[parent].first == leaf ? _nodes[parent].second : _nodes[parent].first;
    FreeNode(parent);
    _parents[sibling] = above;
    if (above == NO_NODE) {
        _root = sibling;
        return;
    }
    Node& grandparent = _nodes[above];
    (grandparent.first == parent ? grandparent.first : grandparent.second) = sibling;
    RefitFrom(above);
}

void ColliderTree::Hierarchy::Refit(int32_t leaf, const Box& box) {
    _nodes[leaf].min = box.min;
    _nodes[leaf].max = box.max;
    if (_parents[leaf] != NO_NODE)
        RefitFrom(_parents[leaf]);
}

void ColliderTree::Hierarchy::RefitFrom(int32_t node) {
    // Each branch holds just its children, so the first that stays as it was ends the climb.
    for (; node != NO_NODE; node = _parents[node]) {
        Node& branch = _nodes[node];
        const Node& first = _nodes[branch.first];
        const Node& second = _nodes[branch.second];
        const Vector3 min = glm::min(first.min, second.min);
        const Vector3 max = glm::max(first.max, second.max);
        if (min == branch.min && max == branch.max)
            return;
        branch.min = min;
        branch.max = max;
    }
}

void ColliderTree::Hierarchy::Rebuild() {
    std::vector<Node> leaves;
    leaves.reserve(_leafCount);
    if (_root != NO_NODE) {
        std::vector<int32_t> stack{_root};
        while (!stack.empty()) {
            const Node& node = _nodes[stack.back()];
            stack.pop_back();
            if (node.IsLeaf()) {
                leaves.push_back(node);
            } else {
                stack.push_back(node.second);
                stack.push_back(node.first);
            }
        }
    }
    _nodes.clear();
    _parents.clear();
    _freeNodes.clear();
    _nodes.reserve(std::max<size_t>(2 * leaves.size(), 1) - 1);
    _root = leaves.empty() ? NO_NODE : Assemble(leaves, NO_NODE);
}

int32_t ColliderTree::Hierarchy::Assemble(std::span<Node> leaves, int32_t parent) {
    // Each node comes before its children, and the first child straight after it.
    const int32_t node = NewNode();
    _parents[node] = parent;
    if (leaves.size() == 1) {
        _nodes[node] = leaves.front();
        return node;
    }

    Vector3 low = CenterOf(leaves.front().min, leaves.front().max);
    Vector3 high = low;
    for (const Node& leaf : leaves) {
        low = glm::min(low, CenterOf(leaf.min, leaf.max));
        high = glm::max(high, CenterOf(leaf.min, leaf.max));
    }
    // Across the widest spread: taking whichever axis splits most evenly makes long strips on a flat map, which every
    // query crosses.
    const Vector3 spread = high - low;
    const int axis = spread.x < spread.y ? (spread.y < spread.z ? 2 : 1) : (spread.x < spread.z ? 2 : 0);
    const size_t half = leaves.size() / 2;
    std::ranges::nth_element(leaves, leaves.begin() + static_cast<ptrdiff_t>(half), {},
                             [&](const Node& leaf) { return CenterOf(leaf.min, leaf.max)[axis]; });

    const int32_t first = Assemble(leaves.first(half), node);
    const int32_t second = Assemble(leaves.subspan(half), node);
    const Node& a = _nodes[first];
    const Node& b = _nodes[second];
    _nodes[node] = {glm::min(a.min, b.min), first, glm::max(a.max, b.max), second};
    return node;
}

// The tree of colliders.

ColliderTree::Leaf ColliderTree::Insert(Collider& collider, const Bounds& bounds) {
    Leaf leaf;
    if (!_freeLeaves.empty()) {
        leaf = _freeLeaves.back();
        _freeLeaves.pop_back();
    } else {
        _entries.emplace_back();
        _places.emplace_back();
        leaf = static_cast<Leaf>(_entries.size());
    }
    EntryOf(leaf) = {bounds.Min(), bounds.Max(), &collider};
    Refresh(leaf);

    const Vector3 extents = bounds.Extents() + NEW_LEAF_SLACK;
    Place& place = _places[leaf - 1];
    place.isWide = IsWideRegion(bounds);
    place.node = TreeOf(place).Insert({bounds.center - extents, bounds.center + extents}, leaf - 1);
    if (!place.isWide)
        _disorder += NEW_LEAF_DISORDER;
    return leaf;
}

void ColliderTree::Move(Leaf leaf, const Bounds& bounds) {
    Entry& entry = EntryOf(leaf);
    entry.min = bounds.Min();
    entry.max = bounds.Max();
    Refresh(leaf);
    Place& place = _places[leaf - 1];
    Hierarchy& tree = TreeOf(place);
    if (place.isWide != IsWideRegion(bounds)) {
        tree.Remove(place.node);
        place.isWide = !place.isWide;
        const Vector3 extents = bounds.Extents() + NEW_LEAF_SLACK;
        place.node = TreeOf(place).Insert({bounds.center - extents, bounds.center + extents}, leaf - 1);
        if (!place.isWide)
            _disorder += NEW_LEAF_DISORDER;
        return;
    }

    const Node& node = tree.Nodes()[place.node];
    if (glm::all(glm::lessThanEqual(node.min, entry.min)) && glm::all(glm::greaterThanEqual(node.max, entry.max)))
        return;
    const Vector3 extents = bounds.Extents() + MOVED_LEAF_SLACK;
    const Box box{bounds.center - extents, bounds.center + extents};
    if (Overlaps(node.min, node.max, box.min, box.max)) {
        // A step to somewhere near: the branches above stretch to follow it.
        tree.Refit(place.node, box);
        if (!place.isWide)
            ++_disorder;
    } else {
        // A jump: the leaf joins the neighbours that it has now.
        tree.Remove(place.node);
        place.node = tree.Insert(box, leaf - 1);
        if (!place.isWide)
            _disorder += NEW_LEAF_DISORDER;
    }
}

void ColliderTree::Remove(Leaf leaf) {
    const Place& place = _places[leaf - 1];
    TreeOf(place).Remove(place.node);
    EntryOf(leaf) = {};
    _freeLeaves.push_back(leaf);
}

void ColliderTree::Refresh(Leaf leaf) {
    // Whatever makes a collider a trigger or not gives it a new hull, and whatever gives it listeners rebinds it, and
    // both come here.
    Entry& entry = EntryOf(leaf);
    entry.isTrigger = entry.collider->_isTrigger;
    entry.mayListen = entry.collider->HasListeners();
}

void ColliderTree::Rebuild() {
    _tree.Rebuild();
    _wideTree.Rebuild();

    // The entries are numbered again in walk order, so that those of neighbours lie together.
    std::vector<Entry> entries;
    std::vector<Place> places;
    entries.reserve(_tree.LeafCount() + _wideTree.LeafCount());
    places.reserve(entries.capacity());
    for (const bool isWide : {false, true}) {
        Hierarchy& tree = isWide ? _wideTree : _tree;
        for (int32_t node = 0; node < static_cast<int32_t>(tree.Nodes().size()); ++node) {
            if (!tree.Nodes()[node].IsLeaf())
                continue;
            const Entry& entry = _entries[tree.Nodes()[node].second];
            tree.RenameEntry(node, static_cast<uint32_t>(entries.size()));
            entries.push_back(entry);
            places.push_back({node, isWide});
            entry.collider->_leaf = static_cast<Leaf>(entries.size());
        }
    }
    _entries = std::move(entries);
    _places = std::move(places);
    _freeLeaves.clear();
    _disorder = 0;
}

void ColliderTree::Walk(auto enters, auto visit) {
    if (!_tree.IsEmpty() && _disorder > TOLERATED_DISORDER_PER_LEAF * (_tree.LeafCount() + 64))
        Rebuild();
    for (const Hierarchy* tree : {&_tree, &_wideTree}) {
        if (!tree->IsEmpty())
            WalkFrom(*tree, tree->Root(), enters, visit);
    }
}

void ColliderTree::WalkFrom(const Hierarchy& tree, int32_t start, auto enters, auto visit) {
    // A balanced tree needs a stack as deep as itself; one that has taken many leaves since its rebuild may need more.
    constexpr int STACK_SIZE = 64;
    int32_t stack[STACK_SIZE];
    int depth = 0;
    stack[depth++] = start;
    const Node* nodes = tree.Nodes().data();
    const Entry* entries = _entries.data();
    while (depth > 0) {
        const Node& node = nodes[stack[--depth]];
        if (!enters(node.min, node.max))
            continue;
        if (node.IsLeaf()) {
            visit(entries[node.second]);
        } else if (depth + 2 <= STACK_SIZE) {
            stack[depth++] = node.second;
            stack[depth++] = node.first;
        } else {
            WalkFrom(tree, node.first, enters, visit);
            WalkFrom(tree, node.second, enters, visit);
        }
    }
}

void ColliderTree::FindInRegion(const Bounds& region, std::vector<Collider*>& found) {
    const Vector3 min = region.Min();
    const Vector3 max = region.Max();
    Walk([&](const Vector3& low, const Vector3& high) { return Overlaps(low, high, min, max); },
         [&](const Entry& entry) { found.push_back(entry.collider); });
}

void ColliderTree::FindTouching(const Bounds& region, Kinds kinds, bool listening, std::vector<Collider*>& found) {
    const Vector3 min = region.Min();
    const Vector3 max = region.Max();
    // The entry answers without a look at the collider, which lies wherever the heap had room for it.
    const bool wantsTriggers = kinds == Kinds::Triggers;
    Walk([&](const Vector3& low, const Vector3& high) { return Overlaps(low, high, min, max); },
         [&](const Entry& entry) {
             // The same sums as those of Bounds::Intersects, and so the same answer.
             if ((kinds == Kinds::All || entry.isTrigger == wantsTriggers) && (!listening || entry.mayListen) &&
                 Overlaps(entry.min, entry.max, min, max))
                 found.push_back(entry.collider);
         });
}

void ColliderTree::FindOnPath(const CastPath& path, Vector3 extents, std::vector<Crossing>& found) {
    // A large number in place of infinity keeps 0 * inverse from being NaN.
    const Vector3 inverse = glm::clamp(1.0f / path.ray.direction, -1e20f, 1e20f);
    extents += NEW_LEAF_SLACK;
    float enter = 0;
    const auto crosses = [&](const Vector3& min, const Vector3& max) {
        const Vector3 toMin = (min - extents - path.ray.origin) * inverse;
        const Vector3 toMax = (max + extents - path.ray.origin) * inverse;
        const Vector3 near = glm::min(toMin, toMax);
        const Vector3 far = glm::max(toMin, toMax);
        enter = std::max({near.x, near.y, near.z, 0.0f});
        return enter <= std::min({far.x, far.y, far.z, path.length});
    };
    Walk(crosses, [&](const Entry& entry) { found.push_back({entry.collider, enter}); });
}

} // namespace Orvane::Engine
