/*
 * Decides what a monster is worth at a level, what it drops and which skill it uses. Validate
 * first moves the short settings into the full ones, which are what the rest reads. Growth then
 * restates the growing amounts from level 1 for the overridden getters and the exp and gold rolls,
 * while GetLoot merges the monster's own rewards with those of its tables for the drop rolls and
 * for registering items. The loot lists and the skill order are state of the monster kind, not of
 * one entity, and rolling reorders them in place.
 */
#include "gamedata/characters/MonsterCharacter.h"

#include "core/GenericUtils.h"
#include "entities/characters/BaseMonsterCharacterEntity.h"
#include "gamedata/GameDataHelpers.h"
#include "gamedata/GameInstance.h"
#include "gamedata/loot/ItemDropTable.h"
#include "gamedata/loot/ItemRandomByWeightTable.h"
#include "gamedata/maps/BaseMapInfo.h"
#include "gamedata/skills/BaseSkill.h"
#include "network/BaseGameNetworkManager.h"

namespace Orvane {

namespace {

/// Makes an amount whose base holds at some higher level say what it would be at level 1, `steps` levels from there.
template <class Amount>
void Rebase(Incremental<Amount, Amount>& amount, float steps) {
    amount.baseAmount += amount.amountIncreaseEachLevel * steps;
    amount.amountIncreaseEachLevelByLevels.clear();
}

void Rebase(IncrementalMinMaxInt& amount, float steps) {
    const MinMaxFloat change = amount.amountIncreaseEachLevel * steps;
    // The base holds whole numbers but the growth may be fractional, so each end is converted by
    // itself. A base of 20 to 30 that grows by 2 to 3, moved by -4 steps, becomes 12 to 18.
    amount.baseAmount = {Math::ToInt(amount.baseAmount.min + change.min),
                         Math::ToInt(amount.baseAmount.max + change.max)};
    amount.amountIncreaseEachLevelByLevels.clear();
}

void RebaseEach(auto& entries, float steps) {
    for (auto& entry : entries)
        Rebase(entry.amount, steps);
}

bool MigrateRange(int32_t& min, int32_t& max, IncrementalMinMaxInt& range) {
    if (min == 0 && max == 0)
        return false;
    // A full range that is already set wins, and the short values are then discarded. Either way
    // they are zeroed below, so a second run finds nothing to move and reports no change.
    if (range.baseAmount == MinMaxInt() && range.amountIncreaseEachLevel == MinMaxFloat())
        range.baseAmount = {min, max};
    min = max = 0;
    return true;
}

} // namespace

void MonsterSkill::Describe(TypeBuilder<MonsterSkill>& type) {
    type.Field("skill", &MonsterSkill::skill);
    type.Field("level", &MonsterSkill::level);
    type.Field("useRate", &MonsterSkill::useRate);
    type.Field("useWhenHpRate", &MonsterSkill::useWhenHpRate);
}

void MonsterCharacter::Describe(TypeBuilder<MonsterCharacter>& type) {
    type.Base<BaseCharacter>();
    type.Field("defaultLevel", &MonsterCharacter::defaultLevel);
    type.Field("characteristic", &MonsterCharacter::characteristic);
    type.Field("allyId", &MonsterCharacter::allyId);
    type.Field("wanderMoveSpeed", &MonsterCharacter::wanderMoveSpeed);
    type.Field("visualRange", &MonsterCharacter::visualRange);
    type.Field("summonedVisualRange", &MonsterCharacter::summonedVisualRange);
    type.Field("skills", &MonsterCharacter::skills);
    type.Field("summonerBuff", &MonsterCharacter::summonerBuff);
    type.Field("damageInfo", &MonsterCharacter::damageInfo);
    type.Field("damageAmount", &MonsterCharacter::damageAmount);
    type.Field("moveSpeedRateWhileAttacking", &MonsterCharacter::moveSpeedRateWhileAttacking);
    type.Field("randomExp", &MonsterCharacter::randomExp);
    type.Field("randomGold", &MonsterCharacter::randomGold);
    type.Field("randomCurrencies", &MonsterCharacter::randomCurrencies);
    type.Field("randomItems", &MonsterCharacter::randomItems);
    type.Field("itemDropTables", &MonsterCharacter::itemDropTables);
    type.Field("itemRandomByWeightTables", &MonsterCharacter::itemRandomByWeightTables);
    type.Field("maxDropItems", &MonsterCharacter::maxDropItems);
    // Validate empties these five short forms once it has moved their values.
    type.Field("randomExpMin", &MonsterCharacter::randomExpMin);
    type.Field("randomExpMax", &MonsterCharacter::randomExpMax);
    type.Field("randomGoldMin", &MonsterCharacter::randomGoldMin);
    type.Field("randomGoldMax", &MonsterCharacter::randomGoldMax);
    type.Field("itemDropTable", &MonsterCharacter::itemDropTable);
}

// Must read the fields directly: the getters of the same names call Growth themselves and would
// recurse.
const MonsterCharacter::RebasedGrowth& MonsterCharacter::Growth() const {
    return _growth.Get([&](RebasedGrowth& growth) {
        // The order must match the members of RebasedGrowth. Exp and gold have the same type, so
        // swapping them would still compile.
        growth = {stats, attributes, resistances, armors, damageAmount, randomExp, randomGold};
        if (defaultLevel <= 1)
            return;
        // Negative, because the base moves down to level 1. With a defaultLevel of 5, an hp of 100
        // and 10 more each level, steps is -4 and the new base is 60, from which GetCharacterStats
        // gets back to 60 + 10 * 4 = 100 at level 5.
        const auto steps = static_cast<float>(1 - defaultLevel);
        // Leaving out the third member gives an empty table, so GetCharacterStats takes its
        // straight-line branch.
        growth.stats = {stats.baseStats + stats.statsIncreaseEachLevel * steps, stats.statsIncreaseEachLevel};
        RebaseEach(growth.attributes, steps);
        RebaseEach(growth.resistances, steps);
        RebaseEach(growth.armors, steps);
        Rebase(growth.damageAmount.amount, steps);
        Rebase(growth.exp, steps);
        Rebase(growth.gold, steps);
    });
}

MonsterCharacter::Loot& MonsterCharacter::GetLoot() const {
    return _loot.Get([&](Loot& loot) {
        const auto add = [&](const std::vector<ItemDrop>& drops, const std::vector<CurrencyRandomAmount>& currencies) {
            for (const ItemDrop& drop : drops) {
                // Drops without an item, an amount or a chance are left out here, so RandomItems
                // needs no such checks. The rest are split by chance, at 1 or above as certain,
                // because certain drops get their places first.
                if (drop.item && drop.maxAmount >= 1 && drop.dropRate > 0)
                    (drop.dropRate >= 1 ? loot.certainDrops : loot.uncertainDrops).push_back(drop);
            }
            for (const CurrencyRandomAmount& entry : currencies) {
                if (entry.currency && entry.maxAmount >= 1)
                    loot.currencies.push_back(entry);
            }
        };
        add(randomItems, randomCurrencies);
        for (const ItemDropTable* table : itemDropTables) {
            if (table)
                add(table->randomItems, table->randomCurrencies);
        }
        loot.weightTables = itemRandomByWeightTables;
        // RandomItems and PrepareRelatesData dereference these tables without a check.
        std::erase(loot.weightTables, nullptr);
    });
}

const SkillLevels& MonsterCharacter::CacheSkillLevels() const {
    return _skillLevels.Get([&](SkillLevels& levels) { GameDataHelpers::CombineSkills(skills, levels); });
}

int32_t MonsterCharacter::RandomExp(int level) const {
    return Growth().exp.GetAmount(level).Random();
}

int32_t MonsterCharacter::RandomGold(int level) const {
    return Growth().gold.GetAmount(level).Random();
}

// Each kept entry is drawn by itself, so a currency that is listed twice appears twice in the
// result.
std::vector<CurrencyAmount> MonsterCharacter::RandomCurrencies() const {
    std::vector<CurrencyAmount> amounts;
    for (const CurrencyRandomAmount& entry : GetLoot().currencies)
        amounts.push_back({entry.currency, Random::Range(entry.minAmount, entry.maxAmount)});
    return amounts;
}

void MonsterCharacter::RandomItems(const OnRandomItem& onRandomItem, float rate) const {
    Loot& loot = GetLoot();
    const BaseMapInfo* map = BaseGameNetworkManager::CurrentMapInfo();
    const auto dropUnlessExcluded = [&](BaseItem* item, int32_t amount) {
        const bool isExcluded = map && map->ExcludeItemFromDropping(item);
        if (!isExcluded)
            onRandomItem(item, amount);
        return !isExcluded;
    };

    // Counts the places left for single drops; a maxDropItems of 0 means that nothing drops, not
    // that there is no limit. With 5 places and 3 certain drops that the map allows, 2 places
    // remain for the uncertain ones.
    int room = maxDropItems;
    for (std::vector<ItemDrop>* drops : {&loot.certainDrops, &loot.uncertainDrops}) {
        // When there are more drops than places, the shuffle decides which ones get a turn, rather
        // than their order in the settings.
        GenericUtils::Shuffle(*drops);
        for (const ItemDrop& drop : *drops) {
            if (room == 0)
                return;
            // Certain drops skip the roll, so a low rate cannot take them away. A dropRate of 0.2
            // with a rate of 2 is drawn at a roll of up to 0.4.
            const bool isDrawn = drop.dropRate >= 1 || Random::Value() <= drop.dropRate * rate;
            // An item that the map excludes takes up no place, which leaves it to a later drop.
            if (isDrawn && dropUnlessExcluded(drop.item, DrawItemAmount(drop.minAmount, drop.maxAmount)))
                --room;
        }
    }
    // Needed for the case where the very last drop took the last place, as the loop then ends
    // without meeting its own check.
    if (room == 0)
        return;

    // While there is any room at all, every table gives its one item.
    GenericUtils::Shuffle(loot.weightTables);
    // These items do not count against room, so a kill can yield more than maxDropItems.
    for (const ItemRandomByWeightTable* table : loot.weightTables)
        table->RandomItem(dropUnlessExcluded);
}

std::optional<SkillLevel> MonsterCharacter::RandomSkill(BaseMonsterCharacterEntity& entity) {
    if (skills.empty() || !entity.CanUseSkill())
        return std::nullopt;
    // Takes the copy on first use, in the order of the settings. It keeps its own order so that
    // skills itself is never shuffled.
    if (_shuffledSkills.size() != skills.size())
        _shuffledSkills = skills;

    // One roll serves all entries, so their rates do not add up. With rates of 0.3 and 0.5, a roll
    // of 0.4 leaves only the second, and at 0.2 the one that comes first in the shuffled order
    // wins, provided the monster's hit points allow it.
    const float roll = Random::Value();
    for (const MonsterSkill& entry : _shuffledSkills) {
        const bool isHurtEnough = entry.useWhenHpRate <= 0 || entity.HpRate() <= entry.useWhenHpRate;
        if (entry.skill && entry.useRate > roll && isHurtEnough) {
            // Copied before the shuffle, because entry refers into the list and may name another
            // skill afterwards.
            const SkillLevel chosen{entry.skill, entry.level};
            GenericUtils::Shuffle(_shuffledSkills);
            return chosen;
        }
    }
    return std::nullopt;
}

bool MonsterCharacter::Validate() {
    bool changed = MigrateRange(randomExpMin, randomExpMax, randomExp);
    changed |= MigrateRange(randomGoldMin, randomGoldMax, randomGold);
    if (itemDropTable) {
        // Emptying the short form keeps a second run from appending the same table again. Unlike
        // the ranges, it joins the tables already set instead of giving way to them.
        itemDropTables.push_back(std::exchange(itemDropTable, nullptr));
        changed = true;
    }
    return changed;
}

void MonsterCharacter::PrepareRelatesData() {
    BaseCharacter::PrepareRelatesData();
    damageInfo.PrepareRelatesData();
    // Registering from the merged loot covers the items of the drop tables too, and leaves out
    // drops that can never occur.
    const Loot& loot = GetLoot();
    GameInstance::AddItems(loot.certainDrops);
    GameInstance::AddItems(loot.uncertainDrops);
    for (const ItemRandomByWeightTable* table : loot.weightTables)
        GameInstance::AddItems(table->randomItems);
}

} // namespace Orvane
