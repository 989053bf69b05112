/*
 * Fills a snapshot of a buff by putting its definition and one level through BuffExtensions. Build
 * does all the work up front, so that the getters merely hand back stored members. It can run
 * again on the same object, for another buff or another level.
 */
#include "records/entries/CalculatedBuff.h"

#include "gamedata/buffs/Buff.h"

namespace Orvane {

void CalculatedBuff::Build(const Buff& buff, int level) {
    _buff = &buff;
    _level = level;
    // The collections are emptied first because the calls below fill them through a parameter.
    // Otherwise, entries of an earlier buff that the new one lacks could remain. The plain values
    // need no such step, since each is overwritten by assignment.
    _cacheIncreaseAttributes.clear();
    _cacheIncreaseAttributesRate.clear();
    _cacheIncreaseResistances.clear();
    _cacheIncreaseArmors.clear();
    _cacheIncreaseDamages.clear();
    _cacheDamageOverTimes.clear();

    _cacheDuration = BuffExtensions::GetDuration(buff, level);
    _cacheRecoveryHp = BuffExtensions::GetRecoveryHp(buff, level);
    _cacheRecoveryMp = BuffExtensions::GetRecoveryMp(buff, level);
    _cacheRecoveryStamina = BuffExtensions::GetRecoveryStamina(buff, level);
    _cacheRecoveryFood = BuffExtensions::GetRecoveryFood(buff, level);
    _cacheRecoveryWater = BuffExtensions::GetRecoveryWater(buff, level);
    _cacheIncreaseStats = BuffExtensions::GetIncreaseStats(buff, level);
    _cacheIncreaseStatsRate = BuffExtensions::GetIncreaseStatsRate(buff, level);
    BuffExtensions::GetIncreaseAttributes(buff, level, _cacheIncreaseAttributes);
    BuffExtensions::GetIncreaseAttributesRate(buff, level, _cacheIncreaseAttributesRate);
    BuffExtensions::GetIncreaseResistances(buff, level, _cacheIncreaseResistances);
    BuffExtensions::GetIncreaseArmors(buff, level, _cacheIncreaseArmors);
    BuffExtensions::GetIncreaseDamages(buff, level, _cacheIncreaseDamages);
    BuffExtensions::GetDamageOverTimes(buff, level, _cacheDamageOverTimes);
    _cacheRemoveBuffWhenAttackChance = BuffExtensions::GetRemoveBuffWhenAttackChance(buff, level);
    _cacheRemoveBuffWhenAttackedChance = BuffExtensions::GetRemoveBuffWhenAttackedChance(buff, level);
    _cacheRemoveBuffWhenUseSkillChance = BuffExtensions::GetRemoveBuffWhenUseSkillChance(buff, level);
    _cacheRemoveBuffWhenUseItemChance = BuffExtensions::GetRemoveBuffWhenUseItemChance(buff, level);
    _cacheRemoveBuffWhenPickupItemChance = BuffExtensions::GetRemoveBuffWhenPickupItemChance(buff, level);
    _cacheMaxStack = BuffExtensions::GetMaxStack(buff, level);
}

// Spares callers a null test: a default-constructed snapshot has no definition, and Buff::Empty
// stands in for it.
const Buff& CalculatedBuff::GetBuff() const {
    return _buff ? *_buff : Buff::Empty;
}

} // namespace Orvane
