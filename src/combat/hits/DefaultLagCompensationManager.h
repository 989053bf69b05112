/*
 * Declares the lag compensation component, which holds the recording clock's settings and state
 * beside two sets of entities: those that may be rewound and those that are rewound now.
 */
#pragma once

#include "combat/hits/ILagCompensationManager.h"

namespace Orvane {

/// The standard lag compensation. With its defaults, a hit box remembers about one second.
class DefaultLagCompensationManager : public Component, public ILagCompensationManager {
public:
    // In seconds of unscaled time.
    float snapShotInterval = 0.06f;
    // Sixteen poses at 0.06 seconds apart span fifteen gaps, or 0.9 seconds; slower frames stretch
    // that.
    int32_t maxHistorySize = 16;

    static void Describe(TypeBuilder<DefaultLagCompensationManager>& type);

    float SnapShotInterval() const override { return snapShotInterval; }
    int32_t MaxHistorySize() const override { return maxHistorySize; }
    bool ShouldStoreHitBoxesTransformHistory() const override { return _shouldStoreHitBoxesTransformHistory; }

    bool SimulateHitBoxes(int64_t connectionId, int64_t rewindTime, const std::function<void()>& action) override;
    bool BeginSimlateHitBoxes(int64_t connectionId, int64_t rewindTime) override;
    bool SimulateHitBoxesByHalfRtt(int64_t connectionId, const std::function<void()>& action) override;
    bool BeginSimlateHitBoxesByHalfRtt(int64_t connectionId) override;
    void EndSimulateHitBoxes() override;

    void AddDamageableEntity(DamageableEntity& entity) override;
    void RemoveDamageableEntity(DamageableEntity& entity) override;

protected:
    void LateUpdate() override;

private:
    // Set anew by each LateUpdate, so it holds from one LateUpdate to the next.
    bool _shouldStoreHitBoxesTransformHistory = false;
    double _lastHistoryStoreTime = 0;
    std::unordered_set<Ref<DamageableEntity>> _damageableEntities;
    // Filled by BeginSimlateHitBoxes and emptied by EndSimulateHitBoxes.
    OrderedSet<Ref<DamageableEntity>> _simulatedDamageableEntities;
};

} // namespace Orvane
