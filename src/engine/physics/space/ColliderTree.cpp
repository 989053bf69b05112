/*
 * Answers which colliders lie in a region or along a path by walking two binary trees of boxes,
 * one for ordinary colliders and one for very wide ones. An entry number leads to a collider's
 * pointer, stamp and leaf node, and the leaf names the entry in return. Inserts and moves change
 * the trees at once and add to a disorder count for the main one; a search that finds this count
 * too high rebuilds both trees before it walks. That renumbers the entries and updates the
 * colliders, so a number kept elsewhere does not outlive a search.
 */
#include "engine/physics/space/ColliderTree.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace Orvane::Engine {
namespace {

constexpr int32_t NO_NODE = -1;
constexpr float NEW_LEAF_SLACK = 0.01f;
// Added on each side when a leaf leaves its slack box. A collider with extents of 0.5 gets a box
// with extents of 0.9, and can then drift 0.4 along any axis before the branches need a change.
constexpr float MOVED_LEAF_SLACK = 0.4f;
// Refitting keeps the shape of the tree, which grows worse as leaves wander from their neighbours, so the tree is built
// anew from time to time. New leaves do more harm than moved ones, because a map's objects tend to arrive in rows.
constexpr int NEW_LEAF_DISORDER = 8;
// Walk compares the sum with this many per leaf, after adding 64 to the leaf count so that small
// trees are not rebuilt all the time. From empty, 64 inserts give 512 against 512 and change
// nothing; the 65th gives 520 against 516 and brings a rebuild.
constexpr int TOLERATED_DISORDER_PER_LEAF = 4;
constexpr float WIDE_COLLIDER_SIZE = 128;

// The longest side decides, and a side of exactly 128 still belongs in the main tree.
bool IsWideRegion(const Bounds& bounds) {
    return std::max({bounds.size.x, bounds.size.y, bounds.size.z}) > WIDE_COLLIDER_SIZE;
}

Vector3 CenterOf(const Vector3& min, const Vector3& max) {
    return (min + max) * 0.5f;
}

/// Half the surface: what a box costs, in proportion, the queries that cross it.
float CostOf(const Vector3& min, const Vector3& max) {
    // A box of 1 by 2 by 3 costs 2 + 6 + 3 = 11. A flat box still has a cost, which its volume
    // would not show.
    const Vector3 size = max - min;
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

// Boxes that only share a face count as overlapping: one that ends at 2 meets one that starts at
// 2.
bool Overlaps(const Vector3& min, const Vector3& max, const Vector3& otherMin, const Vector3& otherMax) {
    return glm::all(glm::lessThanEqual(min, otherMax)) && glm::all(glm::greaterThanEqual(max, otherMin));
}

} // namespace

// The hierarchy.

int32_t ColliderTree::Hierarchy::NewNode() {
    // A reused node keeps its old contents, parent included, so the caller must fill in all that
    // it relies on.
    if (!_freeNodes.empty()) {
        const int32_t node = _freeNodes.back();
        _freeNodes.pop_back();
        return node;
    }
    // The three arrays share one index and must grow together. Growth may move them, so no
    // reference into them may be held across this call.
    _nodes.emplace_back();
    _slackBoxes.emplace_back();
    _parents.push_back(NO_NODE);
    return static_cast<int32_t>(_nodes.size() - 1);
}

void ColliderTree::Hierarchy::FreeNode(int32_t node) {
    _freeNodes.push_back(node);
}

// A leaf passes up its slack box and not its exact bounds, which is what lets Update leave the
// branches alone. The slack entry of a branch is never read.
ColliderTree::Box ColliderTree::Hierarchy::HeldBox(int32_t node) const {
    return _nodes[node].IsLeaf() ? _slackBoxes[node] : Box{_nodes[node].min, _nodes[node].max};
}

int32_t ColliderTree::Hierarchy::Insert(const Node& leafNode, const Box& box) {
    const int32_t leaf = NewNode();
    _nodes[leaf] = leafNode;
    _slackBoxes[leaf] = box;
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
        // Pairing with this node makes a new branch of the joined size. Going further down instead
        // makes this node grow, which both children are charged for as the inherited part.
        const float here = 2 * joined;
        const float inherited = 2 * (joined - CostOf(node.min, node.max));
        const auto costBelow = [&](int32_t child) {
            const Box& below = HeldBox(child);
            const float grown = CostOf(glm::min(below.min, box.min), glm::max(below.max, box.max));
            // A leaf below would need a new branch round both, so its full joined cost counts; a
            // branch below exists already, so only its growth does.
            return inherited + (_nodes[child].IsLeaf() ? grown : grown - CostOf(below.min, below.max));
        };
        const float first = costBelow(node.first);
        const float second = costBelow(node.second);
        if (here < first && here < second)
            break;
        sibling = first <= second ? node.first : node.second;
    }

    const int32_t branch = NewNode();
    const int32_t above = _parents[sibling];
    // A copy, made after both nodes have been allocated, so that no growth of the arrays can leave
    // it dangling.
    const Box near = HeldBox(sibling);
    _nodes[branch] = {glm::min(near.min, box.min), sibling, glm::max(near.max, box.max), leaf};
    _parents[branch] = above;
    _parents[sibling] = branch;
    _parents[leaf] = branch;
    if (above == NO_NODE) {
        _root = branch;
    } else {
        Node& parent = _nodes[above];
        (parent.first == sibling ? parent.first : parent.second) = branch;
        // The new branch may reach beyond the box of the one above it, so the climb starts there.
        RefitFrom(above);
    }
    return leaf;
}
// A leaf other than the root always has a sibling, which takes the place of their shared parent.
// Both the leaf and that parent are freed, so no branch is ever left with one child.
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
    // The sibling was directly below the root and becomes the root itself, with no branches left
    // above it to refit.
    if (above == NO_NODE) {
        _root = sibling;
        return;
    }
    Node& grandparent = _nodes[above];
    (grandparent.first == parent ? grandparent.first : grandparent.second) = sibling;
    RefitFrom(above);
}

// Precondition: the bounds lie within the leaf's slack box. The branches are not touched, so a
// search could miss a leaf that reached outside it.
void ColliderTree::Hierarchy::Update(int32_t leaf, const Box& bounds, int32_t flags) {
    Node& node = _nodes[leaf];
    node.min = bounds.min;
    node.max = bounds.max;
    node.first = flags;
}

void ColliderTree::Hierarchy::Refit(int32_t leaf, const Box& bounds, int32_t flags, const Box& slackBox) {
    Update(leaf, bounds, flags);
    _slackBoxes[leaf] = slackBox;
    // A leaf that is the root has no branch to refit.
    if (_parents[leaf] != NO_NODE)
        RefitFrom(_parents[leaf]);
}

void ColliderTree::Hierarchy::RefitFrom(int32_t node) {
    // Each branch holds just its children, so the first that stays as it was ends the climb.
    for (; node != NO_NODE; node = _parents[node]) {
        Node& branch = _nodes[node];
        const Box first = HeldBox(branch.first);
        const Box second = HeldBox(branch.second);
        const Vector3 min = glm::min(first.min, second.min);
        const Vector3 max = glm::max(first.max, second.max);
        if (min == branch.min && max == branch.max)
            return;
        branch.min = min;
        branch.max = max;
    }
}

// Takes the leaves out, clears the arrays and assembles them again, which also drops the free
// nodes. Node indices change, so the caller must renew whatever refers to them; the leaf count
// stays as it is.
void ColliderTree::Hierarchy::Rebuild() {
    std::vector<Loose> leaves;
    leaves.reserve(_leafCount);
    if (_root != NO_NODE) {
        std::vector<int32_t> stack{_root};
        while (!stack.empty()) {
            const int32_t node = stack.back();
            stack.pop_back();
            if (_nodes[node].IsLeaf()) {
                leaves.push_back({_nodes[node], _slackBoxes[node]});
            } else {
                stack.push_back(_nodes[node].second);
                stack.push_back(_nodes[node].first);
            }
        }
    }
    _nodes.clear();
    _slackBoxes.clear();
    _parents.clear();
    _freeNodes.clear();
    // A binary tree over n leaves has n - 1 branches: 5 leaves need 9 nodes. The maximum keeps an
    // empty tree from wrapping below zero.
    _nodes.reserve(std::max<size_t>(2 * leaves.size(), 1) - 1);
    _root = leaves.empty() ? NO_NODE : Assemble(leaves, NO_NODE);
}

int32_t ColliderTree::Hierarchy::Assemble(std::span<Loose> leaves, int32_t parent) {
    // Each node comes before its children, and the first child straight after it.
    const int32_t node = NewNode();
    _parents[node] = parent;
    if (leaves.size() == 1) {
        _nodes[node] = leaves.front().leaf;
        _slackBoxes[node] = leaves.front().slackBox;
        return node;
    }

    const auto centerOf = [](const Loose& leaf) { return CenterOf(leaf.slackBox.min, leaf.slackBox.max); };
    Vector3 low = centerOf(leaves.front());
    Vector3 high = low;
    for (const Loose& leaf : leaves) {
        low = glm::min(low, centerOf(leaf));
        high = glm::max(high, centerOf(leaf));
    }
    // Across the widest spread: taking whichever axis splits most evenly makes long strips on a flat map, which every
    // query crosses.
    const Vector3 spread = high - low;
    // A spread of (10, 2, 30) picks z, and equal spreads pick x.
    const int axis = spread.x < spread.y ? (spread.y < spread.z ? 2 : 1) : (spread.x < spread.z ? 2 : 0);
    // With two leaves or more, neither half is empty, so the recursion ends even where all centers
    // coincide. Five leaves split into 2 and 3.
    const size_t half = leaves.size() / 2;
    std::ranges::nth_element(leaves, leaves.begin() + static_cast<ptrdiff_t>(half), {},
                             [&](const Loose& leaf) { return centerOf(leaf)[axis]; });

    const int32_t first = Assemble(leaves.first(half), node);
    const int32_t second = Assemble(leaves.subspan(half), node);
    const Box a = HeldBox(first);
    const Box b = HeldBox(second);
    // The branch is filled in last, because its box depends on both finished children.
    _nodes[node] = {glm::min(a.min, b.min), first, glm::max(a.max, b.max), second};
    return node;
}

// The tree of colliders.

int32_t ColliderTree::LeafFlagsOf(const Collider& collider) {
    // Whatever makes a collider a trigger or not gives it a new hull, and whatever gives it listeners rebinds it, and
    // both are passed on here. The listeners may be on their way out.
    return -1 - (collider._isTrigger ? 1 : 0) - (collider.HasListeners() ? 2 : 0);
}

// Returns the new entry without storing it in the collider. The stored number has to match, since
// a later rebuild writes to the collider's _leaf.
ColliderTree::Leaf ColliderTree::Insert(Collider& collider, const Bounds& bounds) {
    Leaf leaf;
    if (!_freeLeaves.empty()) {
        leaf = _freeLeaves.back();
        _freeLeaves.pop_back();
    } else {
        _colliders.emplace_back();
        _places.emplace_back();
        _stamps.emplace_back();
        leaf = static_cast<Leaf>(_colliders.size());
    }
    _colliders[leaf - 1] = &collider;
    // A reused entry may still carry the stamp of its former collider, which would hide the new
    // one from a search that skips that number.
    _stamps[leaf - 1] = 0;

    const Vector3 extents = bounds.Extents() + NEW_LEAF_SLACK;
    // The flags go where a branch has its first child, from -1 for a plain collider to -4 for a
    // trigger with listeners, so they also mark the node as a leaf.
    const Node node{bounds.Min(), LeafFlagsOf(collider), bounds.Max(), static_cast<int32_t>(leaf - 1)};
    Place& place = _places[leaf - 1];
    place.isWide = IsWideRegion(bounds);
    place.node = TreeOf(place).Insert(node, {bounds.center - extents, bounds.center + extents});
    if (!place.isWide)
        _disorder += NEW_LEAF_DISORDER;
    return leaf;
}

// Tries the cheapest change first: new bounds within the slack box, then a refit of the branches,
// then a new position in the tree. Each of these renews the flags too.
void ColliderTree::Move(Leaf leaf, const Bounds& bounds) {
    Place& place = _places[leaf - 1];
    Hierarchy& tree = TreeOf(place);
    const Box exact{bounds.Min(), bounds.Max()};
    const int32_t flags = LeafFlagsOf(*_colliders[leaf - 1]);
    const Node node{exact.min, flags, exact.max, static_cast<int32_t>(leaf - 1)};
    // The leaf must leave its old tree before isWide is flipped, as TreeOf then gives the other
    // one.
    if (place.isWide != IsWideRegion(bounds)) {
        tree.Remove(place.node);
        place.isWide = !place.isWide;
        const Vector3 extents = bounds.Extents() + NEW_LEAF_SLACK;
        place.node = TreeOf(place).Insert(node, {bounds.center - extents, bounds.center + extents});
        if (!place.isWide)
            _disorder += NEW_LEAF_DISORDER;
        return;
    }

    // A reference into the tree, so it must not be read after the Refit or Remove below.
    const Box& slackBox = tree.SlackBox(place.node);
    if (glm::all(glm::lessThanEqual(slackBox.min, exact.min)) &&
        glm::all(glm::greaterThanEqual(slackBox.max, exact.max))) {
        tree.Update(place.node, exact, flags);
        return;
    }
    const Vector3 extents = bounds.Extents() + MOVED_LEAF_SLACK;
    const Box box{bounds.center - extents, bounds.center + extents};
    if (Overlaps(slackBox.min, slackBox.max, box.min, box.max)) {
        // A step to somewhere near: the branches above stretch to follow it.
        tree.Refit(place.node, exact, flags, box);
        if (!place.isWide)
            ++_disorder;
    } else {
        // A jump: the leaf joins the neighbours that it has now.
        tree.Remove(place.node);
        place.node = tree.Insert(node, box);
        if (!place.isWide)
            _disorder += NEW_LEAF_DISORDER;
    }
}

// The entry can be handed out again at once, so its number must not be used after this.
void ColliderTree::Remove(Leaf leaf) {
    const Place& place = _places[leaf - 1];
    TreeOf(place).Remove(place.node);
    _colliders[leaf - 1] = nullptr;
    _freeLeaves.push_back(leaf);
}

// Writes the same bounds back with new flags, so neither the slack box nor the branches change.
void ColliderTree::Refresh(Leaf leaf) {
    const Place& place = _places[leaf - 1];
    Hierarchy& tree = TreeOf(place);
    const Node& node = tree.Nodes()[place.node];
    tree.Update(place.node, {node.min, node.max}, LeafFlagsOf(*_colliders[leaf - 1]));
}

void ColliderTree::Rebuild() {
    _tree.Rebuild();
    _wideTree.Rebuild();

    // The entries are numbered again in walk order, so that those of neighbours lie together.
    std::vector<Collider*> colliders;
    std::vector<Place> places;
    std::vector<uint32_t> stamps;
    colliders.reserve(_tree.LeafCount() + _wideTree.LeafCount());
    places.reserve(colliders.capacity());
    stamps.reserve(colliders.capacity());
    for (const bool isWide : {false, true}) {
        Hierarchy& tree = isWide ? _wideTree : _tree;
        // The trees have just been rebuilt and hold no free nodes, so a plain pass over the array
        // meets each leaf once, in walk order.
        for (int32_t node = 0; node < static_cast<int32_t>(tree.Nodes().size()); ++node) {
            if (!tree.Nodes()[node].IsLeaf())
                continue;
            // The old entry must be read before RenameEntry overwrites it, as it still indexes the
            // old arrays.
            const int32_t entry = tree.Nodes()[node].second;
            Collider* collider = _colliders[entry];
            tree.RenameEntry(node, static_cast<uint32_t>(colliders.size()));
            colliders.push_back(collider);
            places.push_back({node, isWide});
            stamps.push_back(_stamps[entry]);
            // Taken after the push, so the number is one more than the index, and 0 stays free to
            // mean none.
            collider->_leaf = static_cast<Leaf>(colliders.size());
        }
    }
    _colliders = std::move(colliders);
    _places = std::move(places);
    _stamps = std::move(stamps);
    _freeLeaves.clear();
    _disorder = 0;
}

void ColliderTree::Walk(auto enters, auto visit) {
    // Done before the walk, because the walk holds a pointer to the nodes that a rebuild would
    // replace.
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
    while (depth > 0) {
        const int32_t index = stack[--depth];
        const Node& node = nodes[index];
        if (node.IsLeaf()) {
            visit(tree, index, node);
        } else if (!enters(node.min, node.max)) {
            continue;
        } else if (depth + 2 <= STACK_SIZE) {
            // The second child goes on first, so that the first, which follows its parent in
            // memory after a rebuild, is visited next.
            stack[depth++] = node.second;
            stack[depth++] = node.first;
        } else {
            // With no room for two more, each child is walked with a stack of its own, and this
            // loop then goes on with what is left on this one.
            WalkFrom(tree, node.first, enters, visit);
            WalkFrom(tree, node.second, enters, visit);
        }
    }
}

void ColliderTree::FindInRegion(const Bounds& region, std::vector<Collider*>& found) {
    const Vector3 min = region.Min();
    const Vector3 max = region.Max();
    const auto enters = [&](const Vector3& low, const Vector3& high) { return Overlaps(low, high, min, max); };
    Walk(enters, [&](const Hierarchy& tree, int32_t index, const Node& leaf) {
        // The walk hands over leaves untested, so each visitor has to test them itself.
        const Box& box = tree.SlackBox(index);
        if (enters(box.min, box.max))
            found.push_back(_colliders[leaf.second]);
    });
}

void ColliderTree::FindTouching(const Bounds& region, Kinds kinds, bool listening, std::vector<Collider*>& found,
                                uint32_t skipped) {
    const Vector3 min = region.Min();
    const Vector3 max = region.Max();
    const bool wantsTriggers = kinds == Kinds::Triggers;
    Walk([&](const Vector3& low, const Vector3& high) { return Overlaps(low, high, min, max); },
         [&](const Hierarchy&, int32_t, const Node& leaf) {
             // The same sums as those of Bounds::Intersects, and so the same answer.
             if ((kinds == Kinds::All || leaf.IsTrigger() == wantsTriggers) && (!listening || leaf.MayListen()) &&
                 Overlaps(leaf.min, leaf.max, min, max) && (skipped == 0 || _stamps[leaf.second] != skipped))
                 found.push_back(_colliders[leaf.second]);
         });
}

void ColliderTree::FindOnPath(const CastPath& path, Vector3 extents, std::vector<Crossing>& found) {
    // A large number in place of infinity keeps 0 * inverse from being NaN.
    const Vector3 inverse = glm::clamp(1.0f / path.ray.direction, -1e20f, 1e20f);
    // Sweeping a box along the path is the same as casting a line against boxes that are larger by
    // its extents.
    extents += NEW_LEAF_SLACK;
    // Set by each call of crosses, so the visitor must read it straight after its own test of the
    // leaf.
    float enter = 0;
    const auto crosses = [&](const Vector3& min, const Vector3& max) {
        const Vector3 toMin = (min - extents - path.ray.origin) * inverse;
        const Vector3 toMax = (max + extents - path.ray.origin) * inverse;
        const Vector3 near = glm::min(toMin, toMax);
        const Vector3 far = glm::max(toMin, toMax);
        // The line is inside the box between the last entry and the first exit over the three
        // axes. For a slab from 4 to 6 and a start at 0, that is 4 to 6 along x; a start inside
        // gives 0.
        enter = std::max({near.x, near.y, near.z, 0.0f});
        return enter <= std::min({far.x, far.y, far.z, path.length});
    };
    Walk(crosses, [&](const Hierarchy& tree, int32_t index, const Node& leaf) {
        const Box& box = tree.SlackBox(index);
        if (crosses(box.min, box.max))
            found.push_back({_colliders[leaf.second], enter});
    });
}

} // namespace Orvane::Engine
