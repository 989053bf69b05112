#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A growth curve from one value at level 1 to another at the highest level, for generating experience tables.
template <class T>
struct GraphCalculator {
    T minValue{};
    T maxValue{};
    /// The exponent: 1 is a straight line, and more starts slower.
    float growth = 0;

    static void Describe(TypeBuilder<GraphCalculator>& type);

    /// Goes on beyond `maxLevel`. Whole values are rounded half to even.
    T Calculate(int32_t currentLevel, int32_t maxLevel) const;
    GraphCalculator Clone() const { return *this; }
    /// Scales both values.
    GraphCalculator operator*(float multiplier) const;
};

using Int32GraphCalculator = GraphCalculator<int32_t>;
using SingleGraphCalculator = GraphCalculator<float>;

extern template struct GraphCalculator<int32_t>;
extern template struct GraphCalculator<float>;

} // namespace Orvane
