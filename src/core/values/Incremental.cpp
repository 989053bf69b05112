/*
 * Computes an amount for a level from a base and an increase per level, which rows may replace
 * from given levels on. The work is done in Increase, a float or a pair of floats: ToSum converts
 * the base on the way in, and FromSum converts the total back once, so fractions add up across
 * levels.
 */
#include "core/values/Incremental.h"

namespace Orvane {
namespace {

// Also the fallback: an Amount without a specialization below would register under this name.
template <class Amount>
constexpr const char* INCREMENTAL_NAME = "IncrementalFloat";
template <>
constexpr const char* INCREMENTAL_NAME<int32_t> = "IncrementalInt";
template <>
constexpr const char* INCREMENTAL_NAME<int16_t> = "IncrementalShort";
template <>
constexpr const char* INCREMENTAL_NAME<MinMaxFloat> = "IncrementalMinMaxFloat";
template <>
constexpr const char* INCREMENTAL_NAME<MinMaxInt> = "IncrementalMinMaxInt";

// MinMaxInt has no conversion to MinMaxFloat, so its bounds are converted one by one.
template <class Sum, class Amount>
Sum ToSum(Amount amount) {
    if constexpr (std::same_as<Amount, MinMaxInt>)
        return {static_cast<float>(amount.min), static_cast<float>(amount.max)};
    else
        return static_cast<Sum>(amount);
}

// Truncates whole amounts towards zero. An int16_t is narrowed from int32_t and wraps, so 40000
// becomes -25536.
template <class Amount, class Sum>
Amount FromSum(Sum sum) {
    if constexpr (std::same_as<Amount, MinMaxInt>)
        return {Math::ToInt(sum.min), Math::ToInt(sum.max)};
    else if constexpr (std::integral<Amount>)
        return static_cast<Amount>(Math::ToInt(sum));
    else
        return sum;
}

} // namespace

template <class Increase>
void IncrementalByLevel<Increase>::Describe(TypeBuilder<IncrementalByLevel>& type) {
    // Named after the increase, not the amount: the float, int and short variants share
    // IncrementalFloatByLevel.
    type.Name(std::string(INCREMENTAL_NAME<Increase>) + "ByLevel");
    type.Field("minLevel", &IncrementalByLevel::minLevel);
    type.Field("amountIncreaseEachLevel", &IncrementalByLevel::amountIncreaseEachLevel);
}

template <class Amount, class Increase>
void Incremental<Amount, Increase>::Describe(TypeBuilder<Incremental>& type) {
    type.Name(INCREMENTAL_NAME<Amount>);
    type.Field("baseAmount", &Incremental::baseAmount);
    type.Field("amountIncreaseEachLevel", &Incremental::amountIncreaseEachLevel);
    type.Field("amountIncreaseEachLevelByLevels", &Incremental::amountIncreaseEachLevelByLevels);
    type.Shorthand("baseAmount");
}

template <class Amount, class Increase>
Amount Incremental<Amount, Increase>::GetAmount(int32_t level) const {
    const auto& rows = amountIncreaseEachLevelByLevels;
    Increase sum = ToSum<Increase>(baseAmount);
    // Base 10 with 2.5 a level gives 17.5 at level 4, or 17 as a whole amount. Level 0 lies one
    // increase below the base, whereas with rows any level under 2 gives the base itself.
    if (rows.empty())
        return FromSum<Amount>(sum + amountIncreaseEachLevel * static_cast<float>(int64_t{level} - 1));

    // Level by level, since every peer must round alike. The row in force moves on by at most one a level.
    size_t row = 0;
    // With an increase of 1 and rows of 5 from level 3 and 10 from level 5, a base of 0 reaches 1
    // + 5 + 5 + 10 + 10 = 31 at level 6. The counter has 64 bits so that it can pass the highest
    // int32_t level and end.
    for (int64_t reached = 2; reached <= level; ++reached) {
        sum += reached < rows.front().minLevel ? amountIncreaseEachLevel : rows[row].amountIncreaseEachLevel;
        // Looks one level ahead, because the row chosen here is first used in the next round.
        if (row + 1 < rows.size() && reached + 1 >= rows[row + 1].minLevel)
            ++row;
    }
    return FromSum<Amount>(sum);
}

template struct IncrementalByLevel<float>;
template struct IncrementalByLevel<MinMaxFloat>;
template struct Incremental<float, float>;
template struct Incremental<int32_t, float>;
template struct Incremental<int16_t, float>;
template struct Incremental<MinMaxFloat, MinMaxFloat>;
template struct Incremental<MinMaxInt, MinMaxFloat>;

} // namespace Orvane
