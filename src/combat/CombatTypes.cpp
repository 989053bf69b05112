/*
 * Hands the combat rules, components, damage entities and effects to the engine's type registry in
 * a single call, one Register line per family. SimpleGameplayRule and MissileDamageEntity have no
 * include of their own here; they come in through the headers of related types, so removing an
 * include that looks redundant can break this list.
 */
#include "combat/CombatTypes.h"

#include "combat/actions/CharacterActionComponentManager.h"
#include "combat/actions/DefaultCharacterAttackComponent.h"
#include "combat/actions/DefaultCharacterChargeComponent.h"
#include "combat/actions/DefaultCharacterReloadComponent.h"
#include "combat/actions/DefaultCharacterUseSkillComponent.h"
#include "combat/damage/AreaDamageEntity.h"
#include "combat/damage/ProjectileDamageEntity.h"
#include "combat/damage/ThrowableDamageEntity.h"
#include "combat/effects/GameEffect.h"
#include "combat/effects/PoolingGameEffectsPlayer.h"
#include "combat/effects/ProjectileEffect.h"
#include "combat/hits/DefaultHitRegistrationManager.h"
#include "combat/hits/DefaultLagCompensationManager.h"
#include "combat/rules/DefaultGameplayRule.h"
#include "combat/ticks/CharacterRecoveryComponent.h"
#include "combat/ticks/CharacterSkillAndBuffComponent.h"

namespace Orvane {

// A new type that content should be able to name has to be added to one of these lists, since this
// function registers nothing beyond them.
void RegisterCombatTypes() {
    using Engine::Types::Register;
    Register<DefaultGameplayRule, SimpleGameplayRule>();
    Register<CharacterActionComponentManager, DefaultCharacterAttackComponent, DefaultCharacterUseSkillComponent,
             DefaultCharacterReloadComponent, DefaultCharacterChargeComponent>();
    Register<CharacterRecoveryComponent, CharacterSkillAndBuffComponent>();
    Register<DefaultHitRegistrationManager, DefaultLagCompensationManager>();
    Register<MissileDamageEntity, ProjectileDamageEntity, ThrowableDamageEntity, AreaDamageEntity>();
    Register<GameEffect, ProjectileEffect, PoolingGameEffectsPlayer>();
}

} // namespace Orvane
