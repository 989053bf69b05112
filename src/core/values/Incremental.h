#pragma once

#include "core/values/MinMax.h"

namespace Orvane {

/// From `minLevel` on, an Incremental grows by this much a level.
template <class Increase>
struct IncrementalByLevel {
    int32_t minLevel = 0;
    Increase amountIncreaseEachLevel{};

    static void Describe(TypeBuilder<IncrementalByLevel>& type);
};

/// An amount that grows with a level. Content may write just the base amount.
template <class Amount, class Increase>
struct Incremental {
    /// The amount at level 1.
    Amount baseAmount{};
    Increase amountIncreaseEachLevel{};
    /// In ascending order of level. Below the first row the increase above applies.
    std::vector<IncrementalByLevel<Increase>> amountIncreaseEachLevelByLevels;

    static void Describe(TypeBuilder<Incremental>& type);

    /// Whole amounts are summed as floats and truncated at the end.
    Amount GetAmount(int32_t level) const;
};

using IncrementalFloat = Incremental<float, float>;
using IncrementalInt = Incremental<int32_t, float>;
using IncrementalShort = Incremental<int16_t, float>;
using IncrementalMinMaxFloat = Incremental<MinMaxFloat, MinMaxFloat>;
using IncrementalMinMaxInt = Incremental<MinMaxInt, MinMaxFloat>;

using IncrementalFloatByLevel = IncrementalByLevel<float>;
using IncrementalIntByLevel = IncrementalByLevel<float>;
using IncrementalShortByLevel = IncrementalByLevel<float>;
using IncrementalMinMaxFloatByLevel = IncrementalByLevel<MinMaxFloat>;
using IncrementalMinMaxIntByLevel = IncrementalByLevel<MinMaxFloat>;

extern template struct IncrementalByLevel<float>;
extern template struct IncrementalByLevel<MinMaxFloat>;
extern template struct Incremental<float, float>;
extern template struct Incremental<int32_t, float>;
extern template struct Incremental<int16_t, float>;
extern template struct Incremental<MinMaxFloat, MinMaxFloat>;
extern template struct Incremental<MinMaxInt, MinMaxFloat>;

} // namespace Orvane
