/*
 * Draws an item's random bonus from its seed and keeps recent results in two tables. GetCaches
 * tries the recent table, then the older one, and constructs a bonus only when both miss. The
 * constructor hands the new object to a BonusRoll, which shuffles its steps and writes what they
 * draw straight into it. The generator and the applied count run on from step to step, so an early
 * step affects both the draws and the room left for later ones.
 */
#include "records/caches/ItemRandomBonusCache.h"

#include "core/GenericUtils.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameExtensionInstance.h"
#include "gamedata/equipment/IEquipmentItem.h"

namespace Orvane {
namespace {

/// One roll of a bonus. All its steps share one generator, and one count of what has applied.
class BonusRoll {
public:
    // Takes the seed out of the result, which must therefore have its seed set before the roll is
    // built.
    BonusRoll(const ItemRandomBonus& bonus, ItemRandomBonusCache& result)
        : _bonus(bonus), _result(result), _random(result.randomSeed) {}

    void Run() {
        // The order is shuffled so that a cap on the number of bonuses favours no kind.
        using enum Step;
        std::array steps{Attributes, AttributeRates, Resistances, Armors, Damages, Skills, Stats, StatRates};
        // The shuffle draws from the same generator as the steps, so adding a step or reordering
        // the array changes what existing seeds give.
        GenericUtils::Shuffle(steps, _random);
        for (const Step step : steps) {
            if (!IsCapReached())
                Run(step);
        }
    }

private:
    enum class Step { Attributes, AttributeRates, Resistances, Armors, Damages, Skills, Stats, StatRates };

    // A maximum of zero or less means no cap.
    bool IsCapReached() const {
        return _bonus.maxRandomStatsAmount > 0 && _appliedCount >= _bonus.maxRandomStatsAmount;
    }

    void Run(Step step) {
        using namespace GameDataHelpers;
        switch (step) {
        case Step::Attributes:
            return RollList(_bonus.randomAttributeAmounts,
                            [&](auto drawn) { CombineAttributes(_result.attributeAmounts, ToKeyValuePair(drawn, 1)); });
        case Step::AttributeRates:
            return RollList(_bonus.randomAttributeAmountRates, [&](auto drawn) {
                CombineAttributes(_result.attributeAmountRates, ToKeyValuePair(drawn, 1));
            });
        case Step::Resistances:
            return RollList(_bonus.randomResistanceAmounts, [&](auto drawn) {
                CombineResistances(_result.resistanceAmounts, ToKeyValuePair(drawn, 1));
            });
        case Step::Armors:
            return RollList(_bonus.randomArmorAmounts,
                            [&](auto drawn) { CombineArmors(_result.armorAmounts, ToKeyValuePair(drawn, 1)); });
        case Step::Damages:
            // Both ends come out 1 higher than drawn, and the items that players own depend on it.
            return RollList(_bonus.randomDamageAmounts,
                            [&](auto drawn) { CombineDamages(_result.damageAmounts, ToKeyValuePair(drawn, 1, 1)); });
        case Step::Skills:
            return RollList(_bonus.randomSkillLevels,
                            [&](auto drawn) { CombineSkills(_result.skillLevels, ToKeyValuePair(drawn, 1)); });
        case Step::Stats:
            return RollStats(_bonus.randomCharacterStats, _result.characterStats);
        case Step::StatRates:
            return RollStats(_bonus.randomCharacterStatsRate, _result.characterStatsRate);
        }
    }

    // An entry that does not apply adds nothing and leaves the count alone. The cap is tested
    // after each addition: with a maximum of 3 and 2 already applied, the list ends after one more
    // entry applies. The first entry is not tested here, because Run has done so before starting
    // the step.
    void RollList(const auto& entries, auto add) {
        for (const auto& entry : entries) {
            if (!entry.Apply(_random))
                continue;
            add(entry.GetRandomedAmount(_random));
            ++_appliedCount;
            if (IsCapReached())
                return;
        }
    }

    // Extensions get their turn only while the cap leaves room, after the built-in stats have been
    // rolled.
    void RollStats(const RandomCharacterStats& ranges, CharacterStats& stats) {
        ranges.Roll(_random, _bonus.maxRandomStatsAmount, stats, _appliedCount);
        if (!IsCapReached())
            GameExtensionInstance::OnRandomCharacterStats().Raise(_random, _bonus, ranges, stats, _appliedCount);
    }

    const ItemRandomBonus& _bonus;
    ItemRandomBonusCache& _result;
    SubtractiveRandom _random;
    int _appliedCount = 0;
};

/// By data id and seed. When the recent half is full it becomes the older half, and that is forgotten.
using BonusTable = std::unordered_map<uint64_t, std::shared_ptr<const ItemRandomBonusCache>>;
BonusTable recentBonuses;
BonusTable olderBonuses;

} // namespace

ItemRandomBonusCache::ItemRandomBonusCache(const IEquipmentItem& item, int32_t randomSeed)
    : dataId(item.DataId()), randomSeed(randomSeed) {
    // The initialisers above have set the seed by now, and the roll reads it from this object.
    BonusRoll(item.RandomBonus(), *this).Run();
}

std::shared_ptr<const ItemRandomBonusCache> ItemRandomBonusCacheManager::GetCaches(const IEquipmentItem& item,
                                                                                   int32_t randomSeed) {
    // The id fills the upper half and the seed the lower. Casting the seed to unsigned first keeps
    // a negative one from spreading its sign bits over the id: id 1 with seed -1 gives
    // 0x00000001FFFFFFFF.
    const uint64_t key = uint64_t{static_cast<uint32_t>(item.DataId())} << 32 | static_cast<uint32_t>(randomSeed);
    if (auto bonus = ValueOr(recentBonuses, key))
        return bonus;
    // A bonus found here is entered into the recent table again below, so one that is still in use
    // outlives the next swap.
    auto bonus = ValueOr(olderBonuses, key);
    if (!bonus)
        bonus = std::make_shared<const ItemRandomBonusCache>(item, randomSeed);
    // With a capacity of 4096, the recent table is moved over once it holds 2048 entries, and the
    // new bonus starts an empty one. Neither table exceeds 2048. Callers who still hold a dropped
    // bonus keep it alive through their shared pointer.
    if (recentBonuses.size() >= CAPACITY / 2)
        olderBonuses = std::exchange(recentBonuses, {});
    recentBonuses.emplace(key, bonus);
    return bonus;
}

void ItemRandomBonusCacheManager::Reset() {
    recentBonuses.clear();
    olderBonuses.clear();
}

} // namespace Orvane
