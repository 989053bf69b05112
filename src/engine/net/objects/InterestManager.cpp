/*
 * Decides which spawned objects each observer is subscribed to. ShouldSubscribe judges one pair,
 * RefreshSubscriptions applies it to every spawned object and hands the whole list to the players,
 * and the distance manager's Update spreads those refreshes over frames. Between frames it carries
 * a fraction of an observer still due and the place in the list where it stopped.
 */
#include "engine/net/objects/InterestManager.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/net/NetGameManager.h"

namespace Orvane::Engine {
namespace {

/// What a sum of frames' shares may fall short of a whole observer and still count as one.
constexpr double DUE_SLACK = 1e-6;

} // namespace

void InterestManager::Describe(TypeBuilder<InterestManager>& type) {
    type.Field("defaultVisibleRange", &InterestManager::defaultVisibleRange);
}

NetGameManager& InterestManager::Manager() const {
    return *Ref(GetComponent<NetGameManager>());
}

// False also where there is no NetGameManager beside it, which ends Update before it calls
// Manager.
bool InterestManager::IsServer() const {
    const auto* manager = GetComponent<NetGameManager>();
    return manager && manager->IsServer();
}

bool InterestManager::ShouldSubscribe(const NetIdentity& observer, const NetIdentity& target, bool checkRange) const {
    const TargetRules rules = RulesOf(target);
    if (const std::optional<bool> decided = DecideBeforeRange(observer, rules)) {
        return *decided;
    }
    // Written as a negated <= so that a distance that is not a number counts as out of range. A
    // target exactly at the range is still visible.
    if (checkRange &&
        !(glm::distance(observer.Owner().Position(), target.Owner().Position()) <= VisibleRange(target))) {
        return false;
    }
    return !rules.checker || rules.checker->IsVisibleTo(observer);
}

InterestManager::TargetRules InterestManager::RulesOf(const NetIdentity& target) {
    return {target.ConnectionId(), target._visibleChecker, target.IsHidden(), target.alwaysVisible};
}

void InterestManager::RefreshSubscriptions(NetIdentity& observer) const {
    NetGameManager& manager = Manager();
    std::vector<NetObjectId> visible;
    for (const auto& [objectId, target] : manager.Objects().Spawned()) {
        if (target && ShouldSubscribe(observer, *target)) {
            visible.push_back(objectId);
        }
    }
    manager.Players().SetSubscriptions(observer, visible);
}

void DistanceInterestManager::Describe(TypeBuilder<DistanceInterestManager>& type) {
    type.Base<InterestManager>();
    type.Field("updateInterval", &DistanceInterestManager::updateInterval);
}

void DistanceInterestManager::Update() {
    if (!IsServer()) {
        return;
    }
    const std::vector<NetIdentity*> observers = Manager().Players().Observers();
    if (observers.empty()) {
        _dueObservers = 0;
        return;
    }
    // Each observer is looked at once an interval, a share of them each frame: a whole map's in one frame made that
    // frame as long as several.
    const double share = updateInterval > 0 ? Time::UnscaledDeltaTime() / updateInterval : 1;
    // With 30 observers, an interval of 1 s and frames of 0.02 s, 0.6 falls due each frame: none
    // in the first, one in the second, with 0.2 carried over. The cap keeps a long frame from
    // refreshing anyone twice.
    _dueObservers =
        std::min(_dueObservers + share * static_cast<double>(observers.size()), static_cast<double>(observers.size()));
    // Ten shares of 0.1 add up to just under 1, which the cast alone would cut to 0.
    const auto count = static_cast<size_t>(_dueObservers + DUE_SLACK);
    if (count == 0) {
        return;
    }
    // The slack can make the count slightly larger than what was due, hence the floor at 0.
    _dueObservers = std::max(_dueObservers - static_cast<double>(count), 0.0);
    const NetObjects::SharedSpawns sharing(Manager().Objects());
    for (size_t done = 0; done < count; ++done) {
        // The remainder is taken at each use because the list may have become shorter since the
        // last frame.
        RefreshSubscriptions(*observers[_nextObserver++ % observers.size()]);
    }
    _nextObserver %= observers.size();
}

} // namespace Orvane::Engine
