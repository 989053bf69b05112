#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/buffs/Buff.h"

namespace Orvane {

/// A buff with a name, so that equipment and other buffs can spread it in combat.
class StatusEffect : public BaseGameData {
public:
    Buff buff;

    static void Describe(TypeBuilder<StatusEffect>& type);

    const Buff& GetBuff() const { return buff; }
};

} // namespace Orvane
