/*
 * Builds a lookup from tag to effect out of the described list, and registers the effects for
 * pooling.
 */
#include "gamedata/damage/ImpactEffects.h"

#include "combat/effects/GameEffect.h"
#include "gamedata/GameInstance.h"

namespace Orvane {

void ImpactEffect::Describe(TypeBuilder<ImpactEffect>& type) {
    type.Field("tag", &ImpactEffect::tag);
    type.Field("effect", &ImpactEffect::effect);
}

void ImpactEffects::Describe(TypeBuilder<ImpactEffects>& type) {
    type.Field("defaultEffect", &ImpactEffects::defaultEffect);
    type.Field("effects", &ImpactEffects::effects);
}

const OrderedMap<std::string, GameEffect*>& ImpactEffects::Effects() const {
    return _effectsByTag.Get([&](auto& byTag) {
        for (const auto& [tag, effect] : effects) {
            // An entry without an effect is left out, so its tag falls back to `defaultEffect`
            // instead of finding a null.
            if (effect)
                byTag[tag.Tag()] = effect;
        }
    });
}

void ImpactEffects::PrepareRelatesData() const {
    // Goes through the lookup, not the list, so an effect that a later entry for the same tag
    // replaced is not registered from here.
    for (const auto& [tag, effect] : Effects())
        GameInstance::AddPoolingObjects(effect);
    GameInstance::AddPoolingObjects(defaultEffect);
}

} // namespace Orvane
