#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/buffs/Buff.h"

namespace Orvane {

/// An honour shown with a player's name, which buffs its bearer.
class PlayerTitle : public BaseGameData {
public:
    /// A locked title is not offered to every player.
    bool isLocked = false;
    Buff buff;

    static void Describe(TypeBuilder<PlayerTitle>& type);

    bool IsLocked() const { return isLocked; }
    void SetIsLocked(bool locked) { isLocked = locked; }
    const Buff& GetBuff() const { return buff; }
};

} // namespace Orvane
