/*
 * Drives a pooled tracer from Setup to its return to the pool, showing each impact on the way.
 * Setup sorts the impacts and derives the flight time, Update moves the tracer and plays what it
 * has passed, and OnPushBack plays the rest. All three share _impacts, which shrinks as impacts
 * are shown, so none is played twice.
 */
#include "combat/effects/ProjectileEffect.h"

#include "combat/effects/GameEffect.h"
#include "core/pooling/PoolSystem.h"
#include "gamedata/damage/ImpactEffects.h"

namespace Orvane {

void ImpactEffectPlayingData::Play(const ImpactEffects* impactEffects) const {
    if (impactEffects)
        PoolSystem::GetInstance(impactEffects->TryGetEffect(tag), point, Math::LookRotation(Math::UP, normal));
}

void ProjectileEffect::Describe(TypeBuilder<ProjectileEffect>& type) {
    type.Base<PoolDescriptor>();
    type.Field("speed", &ProjectileEffect::speed);
    type.Field("lifeTime", &ProjectileEffect::lifeTime);
}

void ProjectileEffect::OnGetInstance() {
    // A pooled instance is used again, so what its last flight left behind must go before the next
    // Setup.
    _impactEffects = nullptr;
    _impacts.clear();
    PooledFx::OnGetInstance();
}

void ProjectileEffect::Setup(float distance, float flightSpeed, ImpactEffects* impactEffects, Vector3 launchOrigin,
                             std::vector<ImpactEffectPlayingData> impacts) {
    // Returns before the impacts are stored, so a tracer with no way to fly shows none of those
    // passed in.
    if (distance <= 0) {
        PushBack();
        return;
    }
    speed = flightSpeed;
    _impactEffects = impactEffects;
    _launchOrigin = launchOrigin;
    _impacts = std::move(impacts);
    // Farthest first, so the next impact due is at the back, where pop_back is cheap.
    std::ranges::stable_sort(_impacts, std::greater(), [&](const ImpactEffectPlayingData& impact) {
        return Math::SqrLength(impact.point - launchOrigin);
    });

    // One without a speed would never arrive, so it shows its impacts at once.
    lifeTime = speed > 0 ? distance / speed : 0;
    // A distance of 30 at speed 60 gives 0.5 seconds of flight.
    PushBack(lifeTime);
}

void ProjectileEffect::Update() {
    Owner().SetPosition(Owner().Position() + Owner().Forward() * (speed * Time::DeltaTime()));
    UpdateImpactEffects(false);
}

void ProjectileEffect::OnPushBack() {
    // The last frame may end short of the final impact, so the remainder is played here, while
    // _impactEffects still belongs to this flight.
    UpdateImpactEffects(true);
    PooledFx::OnPushBack();
}

void ProjectileEffect::UpdateImpactEffects(bool pushingBack) {
    const float flown = Math::SqrLength(Owner().Position() - _launchOrigin);
    // Both sides are squared distances from the launch origin, which order just as the distances
    // do and save the square roots.
    while (!_impacts.empty() && (pushingBack || flown > Math::SqrLength(_impacts.back().point - _launchOrigin))) {
        _impacts.back().Play(_impactEffects);
        _impacts.pop_back();
    }
}

} // namespace Orvane
