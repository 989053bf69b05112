#pragma once

#include "gamedata/Amounts.h"

namespace Orvane {

/// Why a reward or an item is given.
enum class RewardGivenType : uint8_t {
    None,
    KillMonster,
    PartyShare,
    Quest,
    Harvestable,
    Crafting,
    Dealing,
    NpcShop,
    PlayerDrop,
    PlayerDead,
    BuildingDrop,
    BuildingDestroyed,
};

/// What a kill, a quest or a potion pays, apart from items.
struct Reward {
    int32_t exp = 0;
    int32_t gold = 0;
    std::vector<CurrencyAmount> currencies;
};

} // namespace Orvane
