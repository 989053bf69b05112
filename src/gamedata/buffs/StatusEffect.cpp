/*
 * Describes the inherited BaseGameData part first, then the buff itself.
 */
#include "gamedata/buffs/StatusEffect.h"

namespace Orvane {

void StatusEffect::Describe(TypeBuilder<StatusEffect>& type) {
    type.Base<BaseGameData>();
    type.Field("buff", &StatusEffect::buff);
}

} // namespace Orvane
