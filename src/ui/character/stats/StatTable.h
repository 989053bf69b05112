#pragma once

namespace Orvane {

/// What kind of number a stat is, which decides how it prints outside the rate display.
enum class StatStyle {
    /// "120"
    Amount,
    /// "5.50" for 5.5
    Decimal,
    /// "5.50" for 0.055
    Fraction,
    /// "10" for 0.1
    Gain,
};

// clang-format off
/// Applies X(field, Name, KEY, style) to each stat that screens show, in their order. Its texts are UI_FORMAT_KEY
/// and UI_FORMAT_KEY_RATE.
#define ORVANE_SHOWN_STATS(X) \
    X(hp, Hp, HP, Amount) \
    X(hpRecovery, HpRecovery, HP_RECOVERY, Amount) \
    X(hpLeechRate, HpLeechRate, HP_LEECH_RATE, Fraction) \
    X(mp, Mp, MP, Amount) \
    X(mpRecovery, MpRecovery, MP_RECOVERY, Amount) \
    X(mpLeechRate, MpLeechRate, MP_LEECH_RATE, Fraction) \
    X(stamina, Stamina, STAMINA, Amount) \
    X(staminaRecovery, StaminaRecovery, STAMINA_RECOVERY, Amount) \
    X(staminaLeechRate, StaminaLeechRate, STAMINA_LEECH_RATE, Fraction) \
    X(food, Food, FOOD, Amount) \
    X(water, Water, WATER, Amount) \
    X(accuracy, Accuracy, ACCURACY, Amount) \
    X(evasion, Evasion, EVASION, Amount) \
    X(criRate, CriRate, CRITICAL_RATE, Fraction) \
    X(criDmgRate, CriDmgRate, CRITICAL_DAMAGE_RATE, Fraction) \
    X(blockRate, BlockRate, BLOCK_RATE, Fraction) \
    X(blockDmgRate, BlockDmgRate, BLOCK_DAMAGE_RATE, Fraction) \
    X(moveSpeed, MoveSpeed, MOVE_SPEED, Decimal) \
    X(atkSpeed, AtkSpeed, ATTACK_SPEED, Decimal) \
    X(weightLimit, WeightLimit, WEIGHT, Decimal) \
    X(slotLimit, SlotLimit, SLOT, Amount) \
    X(goldRate, GoldRate, GOLD_RATE, Gain) \
    X(expRate, ExpRate, EXP_RATE, Gain) \
    X(itemDropRate, ItemDropRate, ITEM_DROP_RATE, Gain)
// clang-format on

} // namespace Orvane
