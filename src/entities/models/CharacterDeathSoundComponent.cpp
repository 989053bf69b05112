/*
 * Compares the entity's dead state with the one kept from the previous update, and plays a sound
 * when it turns from alive to dead.
 */
#include "entities/models/CharacterDeathSoundComponent.h"

#include "entities/DamageableEntity.h"

namespace Orvane {

void CharacterDeathSoundComponent::Describe(TypeBuilder<CharacterDeathSoundComponent>& type) {
    type.Base<CharacterSoundComponent>();
    type.Field("soundData", &CharacterDeathSoundComponent::soundData);
}

void CharacterDeathSoundComponent::EntityUpdate() {
    const auto* mortal = Cast<DamageableEntity>(Entity());
    const bool isDead = mortal && mortal->IsDead();
    // The exchange stores the state on each update, so alive, dead, dead plays once, and a revived
    // character can sound again.
    if (!std::exchange(_dirtyIsDead, isDead) && isDead)
        PlaySound();
}

} // namespace Orvane
