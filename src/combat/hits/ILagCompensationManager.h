#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// Keeps the clock by which the server records the poses of hit boxes, and can put them back to where a client saw
/// them. Times are server timestamps, in milliseconds.
class ILagCompensationManager {
public:
    virtual ~ILagCompensationManager() = default;

    virtual float SnapShotInterval() const = 0;
    virtual int32_t MaxHistorySize() const = 0;
    /// True during the one frame of each interval in which entities record their hit boxes.
    virtual bool ShouldStoreHitBoxesTransformHistory() const = 0;

    // Each rewinds what the connection observes. False, and nothing moves, unless this is a server that knows it.
    /// Restores them when the action has run.
    virtual bool SimulateHitBoxes(int64_t connectionId, int64_t rewindTime, const std::function<void()>& action) = 0;
    virtual bool BeginSimlateHitBoxes(int64_t connectionId, int64_t rewindTime) = 0;
    virtual bool SimulateHitBoxesByHalfRtt(int64_t connectionId, const std::function<void()>& action) = 0;
    virtual bool BeginSimlateHitBoxesByHalfRtt(int64_t connectionId) = 0;
    /// Restores everything that has been rewound.
    virtual void EndSimulateHitBoxes() = 0;

    virtual void AddDamageableEntity(DamageableEntity& entity) = 0;
    virtual void RemoveDamageableEntity(DamageableEntity& entity) = 0;
};

} // namespace Orvane
