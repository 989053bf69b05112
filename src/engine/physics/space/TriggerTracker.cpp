#include "engine/physics/space/TriggerTracker.h"

#include "engine/base/Log.h"
#include "engine/physics/space/ColliderSpace.h"
#include "engine/physics/space/PlaceOrder.h"
#include "engine/physics/space/Scratch.h"

namespace Orvane::Engine {
namespace {

/// The side of the blocks by which colliders are put in order: about what one test looks at.
constexpr float BLOCK_SIZE = 4;

} // namespace

void TriggerTracker::NoteChanged(Collider& collider) {
    // Whatever gives a collider new bounds tells of it here, so the place kept is that of its bounds in the step.
    // A step clears the flag only as it reaches the collider, so the entry is looked for where it should be.
    const uint64_t place = PlaceOrder::NumberOf(collider._bounds.center, BLOCK_SIZE);
    const uint32_t slot = collider._triggerTestSlot;
    if (std::exchange(collider._awaitsTriggerTest, true) && slot < _changed.size() &&
        _changed[slot].collider.Get() == &collider) {
        _changed[slot].place = place;
    } else {
        collider._triggerTestSlot = static_cast<uint32_t>(_changed.size());
        _changed.push_back({&collider, place});
    }
}

void TriggerTracker::NoteEverythingChanged() {
    Scratch<Collider*> all;
    _space.FindNear({{}, Vector3(1e6f)}, *all);
    for (Collider* collider : *all)
        NoteChanged(*collider);
}

void TriggerTracker::Release(Collider& collider) {
    // A listener may enable it again, but new overlaps are only linked in a step.
    while (!collider._overlaps.empty())
        End(collider, *collider._overlaps.back().other);
}

void TriggerTracker::Step() {
    Scratch<Changed> changed;
    changed->swap(_changed);
    // Neighbours are tested one after another, so that each test finds the nodes of the tree and the colliders that the
    // one before read still in the cache. Taken in the order of their moves, a crowd of thousands misses it at nearly
    // every step. Nothing is raised until all are tested, so the colliders stay as they are meanwhile.
    // Ties go by the order of change, which keeps the events the same from run to run.
    Scratch<std::pair<uint64_t, uint32_t>> order;
    for (uint32_t index = 0; index < changed->size(); ++index) {
        if (const auto& [collider, place] = (*changed)[index]; collider)
            order->emplace_back(place, index);
    }
    std::ranges::sort(*order);
    ++_step;
    Scratch<Pair> ended;
    for (const auto& [place, index] : *order) {
        Collider& collider = *(*changed)[index].collider.Get();
        collider._awaitsTriggerTest = false;
        Retest(collider, *ended);
    }
    for (const auto& [first, second] : *ended)
        End(*first, *second);
    Announce();
}

void TriggerTracker::Retest(Collider& collider, std::vector<Pair>& ended) {
    // Whichever of a pair is tested first decides it, as either would find the other: in a moving crowd most pairs
    // would otherwise be measured twice. The tree keeps the step beside its entries, so that the search passes over
    // those already tested without a look at them.
    collider._triggerStep = _step;
    Scratch<Collider*> overlapping;
    // Two solid colliders are no concern of this, nor two without listeners.
    if (collider._leaf) {
        _space.StampTriggerStep(collider);
        _space.FindTouching(collider._bounds,
                            collider._isTrigger ? ColliderTree::Kinds::All : ColliderTree::Kinds::Triggers,
                            *overlapping, !collider.HasListeners(), _step);
    }
    std::erase_if(*overlapping, [&](const Collider* other) { return !AreOverlapping(collider, *other); });

    // What it overlaps still is found by halving, not by a walk through all it overlaps for each: in a crowd that
    // would cost the square of its neighbours. The new overlaps are linked in the order found, as before.
    Scratch<std::pair<Collider*, uint32_t>> found;
    for (uint32_t index = 0; index < overlapping->size(); ++index)
        found->emplace_back((*overlapping)[index], index);
    std::ranges::sort(*found);
    for (const Collider::Overlap& known : collider._overlaps) {
        auto [first, last] = std::ranges::equal_range(*found, known.other, {}, &std::pair<Collider*, uint32_t>::first);
        if (first == last && known.other->_triggerStep != _step)
            ended.emplace_back(&collider, known.other);
        for (; first != last; ++first)
            (*overlapping)[first->second] = nullptr;
    }
    for (Collider* other : *overlapping) {
        if (!other)
            continue;
        Link(collider, *other);
        Link(*other, collider);
    }
    // Its listeners may have changed since it was last tested, and it is tested again whenever they do.
    SetAnnouncing(collider, collider.HasListeners() && !collider._overlaps.empty());
}

void TriggerTracker::SetAnnouncing(Collider& collider, bool isAnnouncing) {
    if (std::exchange(collider._isAnnouncing, isAnnouncing) == isAnnouncing)
        return;
    if (isAnnouncing)
        _listening.insert(&collider);
    else
        _listening.unordered_erase(&collider);
}

bool TriggerTracker::AreOverlapping(const Collider& first, const Collider& second) const {
    if ((!first._isTrigger && !second._isTrigger) || (!first.HasListeners() && !second.HasListeners()) ||
        !first._bounds.Intersects(second._bounds) || !_space.Interact(first, second))
        return false;

    Scratch<Convex> pieces;
    first.AppendPieces(second._bounds, *pieces);
    return std::ranges::any_of(*pieces, [&](const Convex& piece) { return ColliderSpace::TestOverlap(second, piece); });
}

void TriggerTracker::Link(Collider& from, Collider& to) {
    from._overlaps.push_back({&to});
    if (from.HasListeners())
        SetAnnouncing(from, true);
}

bool TriggerTracker::Unlink(Collider& from, const Collider& to) {
    const auto overlap = std::ranges::find(from._overlaps, &to, &Collider::Overlap::other);
    if (overlap == from._overlaps.end())
        return false;
    const bool wasAnnounced = overlap->isAnnounced;
    from._overlaps.erase(overlap);
    if (from._overlaps.empty())
        SetAnnouncing(from, false);
    return wasAnnounced;
}

void TriggerTracker::End(Collider& first, Collider& second) {
    const bool firstKnew = Unlink(first, second);
    const bool secondKnew = Unlink(second, first);
    if (firstKnew)
        Raise(Moment::Exit, first, second);
    if (secondKnew)
        Raise(Moment::Exit, second, first);
}

void TriggerTracker::Announce() {
    // Each collider is told of all its overlaps in turn, while it is still in the cache: taking the pairs of all of
    // them first, a crowd of thousands would have to read every collider twice. A listener may end any overlap, its own
    // included, or take a collider off the list before that one's turn comes.
    Scratch<Collider*> colliders;
    colliders->assign(_listening.begin(), _listening.end());
    Scratch<Collider*> others;
    for (Collider* collider : *colliders) {
        if (!collider->HasListeners())
            continue;
        others->clear();
        for (const Collider::Overlap& overlap : collider->_overlaps)
            others->push_back(overlap.other);
        for (size_t index = 0; index < others->size(); ++index) {
            Collider* other = (*others)[index];
            // Where no listener has changed the list, the overlap is where it was: looking it up anew for each would
            // cost a crowd the square of its overlaps.
            auto& overlaps = collider->_overlaps;
            auto overlap = index < overlaps.size() && overlaps[index].other == other
                               ? overlaps.begin() + static_cast<ptrdiff_t>(index)
                               : std::ranges::find(overlaps, other, &Collider::Overlap::other);
            if (overlap != overlaps.end()) {
                const bool isNew = !std::exchange(overlap->isAnnounced, true);
                Raise(isNew ? Moment::Enter : Moment::Stay, *collider, *other);
            }
        }
    }
}

void TriggerTracker::Raise(Moment moment, const Collider& listener, Collider& other) {
    static constexpr Event<Collider&> ContactEvents::* EVENTS[] = {
        &ContactEvents::onTriggerEnter, &ContactEvents::onTriggerStay, &ContactEvents::onTriggerExit};
    static constexpr Event<Collider&> ContactEvents::LayerTriggers::* LAYERED[] = {
        &ContactEvents::LayerTriggers::onEnter, &ContactEvents::LayerTriggers::onStay,
        &ContactEvents::LayerTriggers::onExit};
    const auto index = static_cast<size_t>(moment);
    for (const ContactEvents* events : listener._listeners) {
        if (!events)
            continue;
        Log::Guard("Physics", [&] { (events->*EVENTS[index]).Raise(other); });
        // Most of the overlaps of a crowd's characters are of no use to these, and stop here.
        for (const std::unique_ptr<ContactEvents::LayerTriggers>& layered : events->LayeredTriggers()) {
            if (moment == Moment::Exit || layered->layers.Contains(other.Owner().Layer()))
                Log::Guard("Physics", [&] { ((*layered).*LAYERED[index]).Raise(other); });
        }
    }
}

} // namespace Orvane::Engine
