#pragma once

#include "gamedata/Reward.h"

namespace Orvane {

enum class DeadDropItemMode : uint8_t;

/// What a character leaves behind, and who has the first right to it.
struct DeathLoot {
    RewardGivenType givenType = RewardGivenType::None;
    std::vector<CharacterItemPtr> items;
    std::vector<std::string> looters;

    /// Puts it in one corpse, or on the ground piece by piece. Without items there is no corpse.
    void Drop(BaseCharacterEntity& dead, DeadDropItemMode mode, ItemsContainerEntity* corpsePrefab,
              float corpseAppearDuration) const;
};

} // namespace Orvane
