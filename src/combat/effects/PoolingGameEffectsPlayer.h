#pragma once

#include "core/pooling/IPoolDescriptor.h"
#include "models/GameEffectPoolContainer.h"

namespace Orvane {

/// Plays one of its effects whenever an event that is bound to it is raised.
class PoolingGameEffectsPlayer : public Component, public IPoolDescriptorCollection {
public:
    std::vector<GameEffectPoolContainer> poolingGameEffects;

    static void Describe(TypeBuilder<PoolingGameEffectsPlayer>& type);

    std::vector<IPoolDescriptor*> PoolDescriptors() const override;
    void PlayRandomEffect();
};

} // namespace Orvane
