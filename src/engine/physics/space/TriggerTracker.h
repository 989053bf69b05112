#pragma once

#include "engine/base/Containers.h"
#include "engine/physics/ContactEvents.h"

namespace Orvane::Engine {

class ColliderSpace;

/// Keeps the trigger overlaps of one space, and raises their events. Only colliders that changed are tested again.
class TriggerTracker {
public:
    explicit TriggerTracker(ColliderSpace& space) : _space(space) {}

    void NoteChanged(Collider& collider);
    void NoteEverythingChanged();
    /// Ends every overlap of a collider that is leaving.
    void Release(Collider& collider);
    void Step();

private:
    using Pair = std::pair<Collider*, Collider*>;

    /// Links the new overlaps of a collider, and lists those that are over.
    void Retest(Collider& collider, std::vector<Pair>& ended);
    bool AreOverlapping(const Collider& first, const Collider& second) const;
    void Link(Collider& from, Collider& to);
    /// Returns whether `from` had been told of the overlap.
    bool Unlink(Collider& from, const Collider& to);
    void End(Collider& first, Collider& second);
    void SetAnnouncing(Collider& collider, bool isAnnouncing);
    void Announce();
    enum class Moment { Enter, Stay, Exit };
    static void Raise(Moment moment, const Collider& listener, Collider& other);

    ColliderSpace& _space;
    /// A collider to test again, and its place when it was last changed, so that putting them in order of place
    /// reads none of them.
    struct Changed {
        Ref<Collider> collider;
        uint64_t place = 0;
    };

    std::vector<Changed> _changed;
    /// Counts the steps, from 1.
    uint32_t _step = 0;
    /// The colliders with listeners and overlaps, so that the announcements read no collider that nobody listens to.
    OrderedSet<Collider*> _listening;
};

} // namespace Orvane::Engine
