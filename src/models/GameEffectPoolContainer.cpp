/*
 * Takes an effect from the pool, places it at a scene object and makes it follow that object.
 */
#include "models/GameEffectPoolContainer.h"

#include "combat/effects/GameEffect.h"
#include "core/pooling/PoolSystem.h"
#include "engine/animation/Animated.h"

namespace Orvane {

void GameEffectPoolContainer::Describe(TypeBuilder<GameEffectPoolContainer>& type) {
    type.Field("container", &GameEffectPoolContainer::container);
    type.Field("effectTemplate", &GameEffectPoolContainer::effectTemplate);
}

GameEffect* GameEffectPoolContainer::GetInstance() const {
    if (!container || !effectTemplate)
        return nullptr;
    // Has to come before Position and Rotation are read, so that the effect starts from the
    // container's current pose.
    Engine::Animated::EnsurePoseOf(*container);
    GameEffect* effect = PoolSystem::GetInstance(effectTemplate, container->Position(), container->Rotation());
    effect->SetFollowingTarget(container);
    return effect;
}

} // namespace Orvane
