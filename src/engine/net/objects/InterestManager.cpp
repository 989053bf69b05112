#include "engine/net/objects/InterestManager.h"

#include "engine/base/Time.h"
#include "engine/net/NetGameManager.h"

namespace Orvane::Engine {

void InterestManager::Describe(TypeBuilder<InterestManager>& type) {
    type.Field("defaultVisibleRange", &InterestManager::defaultVisibleRange);
}

NetGameManager& InterestManager::Manager() const {
    return *Ref(GetComponent<NetGameManager>());
}

bool InterestManager::IsServer() const {
    const auto* manager = GetComponent<NetGameManager>();
    return manager && manager->IsServer();
}

bool InterestManager::ShouldSubscribe(const NetIdentity& observer, const NetIdentity& target, bool checkRange) const {
    const TargetRules rules = RulesOf(target);
    if (const std::optional<bool> decided = DecideBeforeRange(observer, rules)) {
        return *decided;
    }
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
    if (Time::UnscaledNow() < _nextUpdateTime || !IsServer()) {
        return;
    }
    _nextUpdateTime = Time::UnscaledNow() + updateInterval;
    const NetObjects::SharedSpawns sharing(Manager().Objects());
    for (NetIdentity* observer : Manager().Players().Observers()) {
        RefreshSubscriptions(*observer);
    }
}

} // namespace Orvane::Engine
