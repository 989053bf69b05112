#include "records/entries/CalculatedBuff.h"

#include "gamedata/buffs/Buff.h"

namespace Orvane {

void CalculatedBuff::Build(const Buff& buff, int level) {
    _buff = &buff;
    _level = level;
    _increaseAttributes.clear();
    _increaseAttributesRate.clear();
    _increaseResistances.clear();
    _increaseArmors.clear();
    _increaseDamages.clear();
    _damageOverTimes.clear();

    _duration = BuffExtensions::GetDuration(buff, level);
    _recoveryHp = BuffExtensions::GetRecoveryHp(buff, level);
    _recoveryMp = BuffExtensions::GetRecoveryMp(buff, level);
    _recoveryStamina = BuffExtensions::GetRecoveryStamina(buff, level);
    _recoveryFood = BuffExtensions::GetRecoveryFood(buff, level);
    _recoveryWater = BuffExtensions::GetRecoveryWater(buff, level);
    _increaseStats = BuffExtensions::GetIncreaseStats(buff, level);
    _increaseStatsRate = BuffExtensions::GetIncreaseStatsRate(buff, level);
    BuffExtensions::GetIncreaseAttributes(buff, level, _increaseAttributes);
    BuffExtensions::GetIncreaseAttributesRate(buff, level, _increaseAttributesRate);
    BuffExtensions::GetIncreaseResistances(buff, level, _increaseResistances);
    BuffExtensions::GetIncreaseArmors(buff, level, _increaseArmors);
    BuffExtensions::GetIncreaseDamages(buff, level, _increaseDamages);
    BuffExtensions::GetDamageOverTimes(buff, level, _damageOverTimes);
    _removeBuffWhenAttackChance = BuffExtensions::GetRemoveBuffWhenAttackChance(buff, level);
    _removeBuffWhenAttackedChance = BuffExtensions::GetRemoveBuffWhenAttackedChance(buff, level);
    _removeBuffWhenUseSkillChance = BuffExtensions::GetRemoveBuffWhenUseSkillChance(buff, level);
    _removeBuffWhenUseItemChance = BuffExtensions::GetRemoveBuffWhenUseItemChance(buff, level);
    _removeBuffWhenPickupItemChance = BuffExtensions::GetRemoveBuffWhenPickupItemChance(buff, level);
    _maxStack = BuffExtensions::GetMaxStack(buff, level);
}

const Buff& CalculatedBuff::GetBuff() const {
    return _buff ? *_buff : Buff::Empty;
}

} // namespace Orvane
