#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A picture for a player's profile.
class PlayerIcon : public BaseGameData {
public:
    /// A locked icon is not offered to every player.
    bool isLocked = false;

    static void Describe(TypeBuilder<PlayerIcon>& type);

    bool IsLocked() const { return isLocked; }
    void SetIsLocked(bool locked) { isLocked = locked; }
};

} // namespace Orvane
