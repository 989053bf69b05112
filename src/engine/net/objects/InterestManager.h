#pragma once

#include <optional>

#include "engine/net/objects/NetIdentity.h"

namespace Orvane::Engine {

/// A further say, on the object it is on, in who sees that object.
class VisibleChecker : public Component {
public:
    virtual bool IsVisibleTo(const NetIdentity& observer) const { return true; }
};

/// Decides on the server what each player sees, through the objects that the player owns. It sits beside the game
/// manager. An object is judged at once when it is spawned, uncovered or given away; a subclass keeps the
/// subscriptions current as things move, by calling NetPlayers::SetSubscriptions from its Update.
class InterestManager : public Component {
public:
    float defaultVisibleRange = 80;

    static void Describe(TypeBuilder<InterestManager>& type);

    /// The game manager on the same object.
    NetGameManager& Manager() const;
    bool IsServer() const;

    float VisibleRange(const NetIdentity& target) const {
        return target.visibleRange > 0 ? target.visibleRange : defaultVisibleRange;
    }
    bool ShouldSubscribe(const NetIdentity& observer, const NetIdentity& target, bool checkRange = true) const;

    /// What the subscription test reads of a target. A manager that tests many observers against the same targets
    /// reads these once into a list of its own, instead of visiting every target again for every observer. They hold
    /// while no object is hidden, shown, given away or despawned.
    struct TargetRules {
        ConnectionId owner = SERVER_CONNECTION_ID;
        const VisibleChecker* checker = nullptr;
        bool isHidden = false;
        bool alwaysVisible = false;
    };
    static TargetRules RulesOf(const NetIdentity& target);
    /// The subscription test without its range check.
    bool ShouldSubscribe(const NetIdentity& observer, const TargetRules& target) const {
        if (const std::optional<bool> decided = DecideBeforeRange(observer, target)) {
            return *decided;
        }
        return !target.checker || target.checker->IsVisibleTo(observer);
    }
    /// Tests the observer against every spawned object, and sets its subscriptions.
    void RefreshSubscriptions(NetIdentity& observer) const;

private:
    /// The rules that come before distance: its owner sees it, nobody else sees it hidden, everybody sees it always.
    static std::optional<bool> DecideBeforeRange(const NetIdentity& observer, const TargetRules& target) {
        if (target.owner == observer.ConnectionId()) {
            return true;
        }
        if (target.isHidden) {
            return false;
        }
        if (target.alwaysVisible) {
            return true;
        }
        return std::nullopt;
    }
};

/// The interest manager that a game manager adds when it has none. It tests every observer against every object.
class DistanceInterestManager : public InterestManager {
public:
    /// How often each observer is looked at again; the observers are spread over the frames of the interval.
    float updateInterval = 1;

    static void Describe(TypeBuilder<DistanceInterestManager>& type);

protected:
    void Update() override;

private:
    /// The observers that the frames so far have made due and that have not yet been looked at.
    double _dueObservers = 0;
    /// Where the next frame's share begins among the observers.
    size_t _nextObserver = 0;
};

} // namespace Orvane::Engine
