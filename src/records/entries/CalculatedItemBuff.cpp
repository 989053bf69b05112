/*
 * Fills a snapshot of what a piece of equipment grants by putting item, level and seed through
 * ItemExtensions. Later reads then cost no calculation.
 */
#include "records/entries/CalculatedItemBuff.h"

#include "gamedata/equipment/IEquipmentItem.h"
#include "gamedata/items/ItemExtensions.h"

namespace Orvane {

void CalculatedItemBuff::Build(const IEquipmentItem* item, int level, int32_t randomSeed) {
    // The three inputs are recorded even when the item is null.
    _item = item;
    _level = level;
    _randomSeed = randomSeed;
    // Cleared because the calls below fill these collections in place, and an earlier item's
    // entries could otherwise linger.
    _increaseAttributes.clear();
    _increaseAttributesRate.clear();
    _increaseResistances.clear();
    _increaseArmors.clear();
    _increaseDamages.clear();
    _increaseSkills.clear();

    _increaseStats = ItemExtensions::GetIncreaseStats(item, level, randomSeed);
    _increaseStatsRate = ItemExtensions::GetIncreaseStatsRate(item, level, randomSeed);
    ItemExtensions::GetIncreaseAttributes(item, level, randomSeed, _increaseAttributes);
    ItemExtensions::GetIncreaseAttributesRate(item, level, randomSeed, _increaseAttributesRate);
    ItemExtensions::GetIncreaseResistances(item, level, randomSeed, _increaseResistances);
    ItemExtensions::GetIncreaseArmors(item, level, randomSeed, _increaseArmors);
    ItemExtensions::GetIncreaseDamages(item, level, randomSeed, _increaseDamages);
    ItemExtensions::GetIncreaseSkills(item, level, randomSeed, _increaseSkills);
}

} // namespace Orvane
