#pragma once

#include "combat/effects/PooledFx.h"
#include "gamedata/Forward.h"

namespace Orvane {

/// A place where a ray struck.
struct ImpactEffectPlayingData {
    /// That of the object that was struck.
    std::string tag;
    Vector3 point;
    Vector3 normal;

    /// Shows the table's effect for the tag, if there is one.
    void Play(const ImpactEffects* impactEffects) const;
};

/// The tracer of a ray. The ray has hit already; the tracer shows each impact as it flies past.
class ProjectileEffect : public PooledFx {
public:
    float speed = 0;
    float lifeTime = 1;

    static void Describe(TypeBuilder<ProjectileEffect>& type);

    virtual void Setup(float distance, float flightSpeed, ImpactEffects* impactEffects, Vector3 launchOrigin,
                       std::vector<ImpactEffectPlayingData> impacts);
    void OnGetInstance() override;

protected:
    void Update() override;
    void OnPushBack() override;
    /// Plays the impacts that it has passed or, when it is returning to its pool, all that are left.
    virtual void UpdateImpactEffects(bool pushingBack);

private:
    ImpactEffects* _impactEffects = nullptr;
    Vector3 _launchOrigin;
    /// The nearest is last.
    std::vector<ImpactEffectPlayingData> _impacts;
};

} // namespace Orvane
