#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/upgrades/Price.h"

namespace Orvane {

/// An item that improves the odds of a refine. Those used together add up.
struct ItemRefineEnhancer {
    BaseItem* item = nullptr;
    float increaseSuccessRate = 0;
    float decreaseRequireGoldRate = 0;
    float chanceToNotDecreaseLevels = 0;
    float chanceToNotDestroyItem = 0;

    static void Describe(TypeBuilder<ItemRefineEnhancer>& type);
};

/// What the enhancers offered for a refine amount to.
struct RefineEnhancement {
    /// Their rates, added up.
    ItemRefineEnhancer total;
    /// One unit for each time that an id was offered, while the bag has any. An item that does nothing is spent too.
    std::vector<ItemAmount> spent;
};

/// The price and the odds of refining by one level.
struct ItemRefineLevel : Price {
    float successRate = 0;
    int32_t refineFailDecreaseLevels = 0;
    /// A failure may destroy the item, instead of lowering its level.
    bool refineFailDestroyItem = false;
    std::vector<ItemRefineEnhancer> availableEnhancers;

    static void Describe(TypeBuilder<ItemRefineLevel>& type);

    RefineEnhancement GetEnhancement(IPlayerCharacterData& character, std::span<const int32_t> enhancerDataIds) const;
    /// The bag must hold the materials and the enhancers together.
    bool CanRefine(IPlayerCharacterData& character, std::span<const int32_t> enhancerDataIds,
                   UITextKeys& gameMessage) const;
};

/// The price of a full repair of an item whose share of durability is below `durabilityRate`.
struct ItemRepairPrice : Price {
    float durabilityRate = 0;

    static const ItemRepairPrice Empty;

    static void Describe(TypeBuilder<ItemRepairPrice>& type);

    bool CanRepair(IPlayerCharacterData& character, UITextKeys& gameMessage) const;
    int CompareTo(const ItemRepairPrice& other) const {
        return (durabilityRate > other.durabilityRate) - (durabilityRate < other.durabilityRate);
    }
};

inline const ItemRepairPrice ItemRepairPrice::Empty;

/// A grade of rarity: its name and colour, and what refining and repairing its items costs.
class ItemRefine : public BaseGameData {
public:
    /// A clear one leaves the titles of its items as they are.
    Color titleColor = Color::CLEAR;
    /// The first refines an entry of level 1.
    std::vector<ItemRefineLevel> levels;
    std::vector<ItemRepairPrice> repairPrices;

    static void Describe(TypeBuilder<ItemRefine>& type);

    Color TitleColor() const { return titleColor; }
    const std::vector<ItemRefineLevel>& Levels() const { return levels; }
    const std::vector<ItemRepairPrice>& RepairPrices() const { return repairPrices; }
    void PrepareRelatesData() override;
};

} // namespace Orvane
