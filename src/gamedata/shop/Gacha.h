#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/Lazy.h"
#include "gamedata/loot/ItemDrop.h"
#include "gamedata/loot/RewardedItem.h"

namespace Orvane {

/// Whether a gacha is opened once, or several times for a lower price.
enum class GachaOpenMode : uint8_t { Single, Multiple };

/// A box that is opened for cash, and yields items by weight.
class Gacha : public BaseGameData {
public:
    std::string externalIconUrl;
    int32_t singleModeOpenPrice = 10;
    int32_t multipleModeOpenPrice = 100;
    int32_t multipleModeOpenCount = 11;
    std::vector<ItemRandomByWeight> randomItems;

    static void Describe(TypeBuilder<Gacha>& type);

    const std::string& ExternalIconUrl() const { return externalIconUrl; }
    int32_t SingleModeOpenPrice() const { return singleModeOpenPrice; }
    int32_t MultipleModeOpenPrice() const { return multipleModeOpenPrice; }
    int32_t MultipleModeOpenCount() const { return multipleModeOpenCount; }

    /// The prizes that can be won, with their weights.
    const WeightTable<ItemRandomByWeight>& CacheRandomItems() const;
    /// The draws are independent. A box without prizes yields nothing.
    std::vector<RewardedItem> GetRandomedItems(int count) const;

private:
    Lazy<WeightTable<ItemRandomByWeight>> _cacheRandomItems;
};

} // namespace Orvane
