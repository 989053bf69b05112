/*
 * Moves hit boxes back to an earlier server time, either around one action or between a Begin and
 * an End call. Only entities that are both registered here and among the connection's
 * subscriptions are moved, and each is noted so that EndSimulateHitBoxes can restore it.
 * Separately, LateUpdate picks the frames in which poses are to be recorded.
 */
#include "combat/hits/DefaultLagCompensationManager.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "entities/DamageableEntity.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

namespace {

const Engine::NetPlayer* FindServedPlayer(int64_t connectionId) {
    BaseGameNetworkManager* manager = BaseGameNetworkManager::Singleton();
    return manager && manager->IsServer() ? manager->Players().Find(connectionId) : nullptr;
}

/// When the server's world was as that player now sees it.
int64_t HalfRoundTripAgo(int64_t connectionId) {
    // The 0 is never used as a time: BeginSimlateHitBoxes repeats this check and refuses the
    // connection.
    if (!FindServedPlayer(connectionId))
        return 0;
    BaseGameNetworkManager& manager = *BaseGameNetworkManager::Singleton();
    return manager.ServerTimestamp() - manager.Server().RoundTripMilliseconds(connectionId) / 2;
}

// Physics queries should meet the boxes where they now stand, so this must follow both the rewind
// and the restore.
void SyncPhysics() {
    Engine::Physics::SyncTransforms();
    Engine::Physics2D::SyncTransforms();
}

} // namespace

void DefaultLagCompensationManager::Describe(TypeBuilder<DefaultLagCompensationManager>& type) {
    type.Field("snapShotInterval", &DefaultLagCompensationManager::snapShotInterval);
    type.Field("maxHistorySize", &DefaultLagCompensationManager::maxHistorySize);
}

void DefaultLagCompensationManager::LateUpdate() {
    // The wait restarts from the current frame, so the interval is a minimum. At 60 frames a
    // second, 0.06 seconds is reached on the fourth frame, after about 0.067.
    _shouldStoreHitBoxesTransformHistory = Time::UnscaledNow() - _lastHistoryStoreTime >= snapShotInterval;
    if (_shouldStoreHitBoxesTransformHistory)
        _lastHistoryStoreTime = Time::UnscaledNow();
}

bool DefaultLagCompensationManager::SimulateHitBoxes(int64_t connectionId, int64_t rewindTime,
                                                     const std::function<void()>& action) {
    if (!action || !BeginSimlateHitBoxes(connectionId, rewindTime))
        return false;
    // Runs on every way out of the scope, so an exception from the action cannot leave the boxes
    // in the past.
    const ScopeExit restore([this] { EndSimulateHitBoxes(); });
    action();
    return true;
}

// After true, the caller must call EndSimulateHitBoxes; after false, nothing was moved.
bool DefaultLagCompensationManager::BeginSimlateHitBoxes(int64_t connectionId, int64_t rewindTime) {
    const Engine::NetPlayer* player = FindServedPlayer(connectionId);
    if (!player)
        return false;
    for (const uint32_t objectId : player->subscriptions) {
        const Ref entity = BaseGameNetworkManager::Singleton()->Objects().Find<DamageableEntity>(objectId);
        if (entity && _damageableEntities.contains(entity)) {
            entity->RewindHitBoxes(rewindTime);
            _simulatedDamageableEntities.insert(entity);
        }
    }
    SyncPhysics();
    return true;
}

bool DefaultLagCompensationManager::SimulateHitBoxesByHalfRtt(int64_t connectionId,
                                                              const std::function<void()>& action) {
    return SimulateHitBoxes(connectionId, HalfRoundTripAgo(connectionId), action);
}

bool DefaultLagCompensationManager::BeginSimlateHitBoxesByHalfRtt(int64_t connectionId) {
    return BeginSimlateHitBoxes(connectionId, HalfRoundTripAgo(connectionId));
}

void DefaultLagCompensationManager::EndSimulateHitBoxes() {
    for (DamageableEntity* entity : _simulatedDamageableEntities) {
        // The entity may have been destroyed while it was rewound.
        if (entity)
            entity->RestoreHitBoxes();
    }
    _simulatedDamageableEntities.clear();
    SyncPhysics();
}

void DefaultLagCompensationManager::AddDamageableEntity(DamageableEntity& entity) {
    _damageableEntities.emplace(&entity);
}

// Leaves the rewound set alone, so an entity removed in the middle of a simulation is still
// restored.
void DefaultLagCompensationManager::RemoveDamageableEntity(DamageableEntity& entity) {
    _damageableEntities.erase(&entity);
}

} // namespace Orvane
