#pragma once

#include "gamedata/Forward.h"

namespace Orvane {

/// Keeps fresh loot for those who have earned it, for the game's `itemLootLockDuration`.
struct LootLock {
    /// Character ids. With none, anybody may loot at once.
    OrderedSet<std::string> looters;
    double dropTime = 0;

    /// A lock that begins now.
    static LootLock For(std::span<const std::string> looters);

    bool Admits(const ICharacterData& character) const;
};

} // namespace Orvane
