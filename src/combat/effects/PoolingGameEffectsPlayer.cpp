/*
 * Holds a list of effects, offers their templates as pool descriptors and plays one picked at
 * random on request.
 */
#include "combat/effects/PoolingGameEffectsPlayer.h"

#include "combat/effects/GameEffect.h"

namespace Orvane {

void PoolingGameEffectsPlayer::Describe(TypeBuilder<PoolingGameEffectsPlayer>& type) {
    type.Field("poolingGameEffects", &PoolingGameEffectsPlayer::poolingGameEffects);
    type.Operation("PlayRandomEffect", &PoolingGameEffectsPlayer::PlayRandomEffect);
}

std::vector<IPoolDescriptor*> PoolingGameEffectsPlayer::PoolDescriptors() const {
    std::vector<IPoolDescriptor*> descriptors;
    // Each container adds one entry, in order, and repeated templates are kept.
    for (const GameEffectPoolContainer& effect : poolingGameEffects)
        descriptors.push_back(effect.effectTemplate);
    return descriptors;
}

void PoolingGameEffectsPlayer::PlayRandomEffect() {
    // An empty list has no index to pick, so nothing plays.
    if (!poolingGameEffects.empty())
        poolingGameEffects[Random::Range(0, Count(poolingGameEffects))].GetInstance();
}

} // namespace Orvane
