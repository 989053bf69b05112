#pragma once

#include "entities/ActivatableEntities.h"
#include "entities/BaseGameEntity.h"
#include "gamedata/maps/WarpPointByCondition.h"

namespace Orvane::Engine {
class Collider;
}

namespace Orvane {

/// Sends players somewhere else, when they walk in or when they use it. Only the server knows where to.
class WarpPortalEntity : public BaseGameEntity, public IActivatableEntity {
public:
    /// Shown while the local player stands in a portal that waits to be used.
    std::vector<Ref<SceneObject>> warpSignals;
    bool warpImmediatelyWhenEnter = false;
    // For players to whom none of the points below applies.
    WarpPortalType warpPortalType = WarpPortalType::Default;
    BaseMapInfo* warpToMapInfo = nullptr;
    Vector3 warpToPosition;
    bool warpOverrideRotation = false;
    Vector3 warpToRotation;
    std::vector<WarpPointByCondition> warpPointsByCondition;

    static void Describe(TypeBuilder<WarpPortalEntity>& type);

    // On the server.
    /// Warps a player who is near enough.
    void ActivateFor(BasePlayerCharacterEntity& playerCharacterEntity);
    virtual void EnterWarp(BasePlayerCharacterEntity& playerCharacterEntity);

    float GetActivatableDistance() const override;
    bool ShouldClearTargetAfterActivated() const override { return true; }
    bool ShouldBeAttackTarget() const override { return false; }
    bool ShouldNotActivateAfterFollowed() const override { return false; }
    bool CanActivate() const override { return true; }
    void OnActivate() override;

protected:
    void EntityAwake() override;

private:
    void TriggerEnter(const Engine::Collider& other);
    void TriggerExit(const Engine::Collider& other);
    void ShowSignals(bool isShown) const;
};

} // namespace Orvane
