#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A border around a player's profile picture.
class PlayerFrame : public BaseGameData {
public:
    /// A locked frame is not offered to every player.
    bool isLocked = false;

    static void Describe(TypeBuilder<PlayerFrame>& type);

    bool IsLocked() const { return isLocked; }
    void SetIsLocked(bool locked) { isLocked = locked; }
};

} // namespace Orvane
