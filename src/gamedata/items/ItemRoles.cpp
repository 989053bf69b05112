/*
 * Passes the four lists of combat status effects to GameInstance, which is how SocketEnhancerItem
 * registers its effects while preparing its related data.
 */
#include "gamedata/items/ItemRoles.h"

#include "gamedata/GameInstance.h"

namespace Orvane {

void CombatStatusEffects::RegisterStatusEffects() const {
    GameInstance::AddStatusEffects(selfStatusEffectsWhenAttacking);
    GameInstance::AddStatusEffects(enemyStatusEffectsWhenAttacking);
    GameInstance::AddStatusEffects(selfStatusEffectsWhenAttacked);
    GameInstance::AddStatusEffects(enemyStatusEffectsWhenAttacked);
}

} // namespace Orvane
