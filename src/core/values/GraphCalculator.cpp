/*
 * Interpolates between two values along a power curve over the levels, for whole numbers and
 * floats alike. The bodies live here and are instantiated for int32_t and float at the end; the
 * header declares those two extern, so another T needs its own line there and here.
 */
#include "core/values/GraphCalculator.h"

#include "core/GenericUtils.h"

namespace Orvane {

template <class T>
void GraphCalculator<T>::Describe(TypeBuilder<GraphCalculator>& type) {
    type.Name(std::integral<T> ? "Int32GraphCalculator" : "SingleGraphCalculator");
    type.Field("minValue", &GraphCalculator::minValue);
    type.Field("maxValue", &GraphCalculator::maxValue);
    type.Field("growth", &GraphCalculator::growth);
}

template <class T>
T GraphCalculator<T>::Calculate(int32_t currentLevel, int32_t maxLevel) const {
    if (currentLevel <= 1)
        return minValue;
    // Returns the top value exactly, free of float rounding, and keeps a highest level of 1 from
    // dividing by zero below.
    if (currentLevel == maxLevel || maxLevel <= 1)
        return maxValue;
    // From 100 to 200 with growth 2, level 6 of 11 has a share of (5 / 10)^2 = 0.25 and yields
    // 125. Growth 0 makes each share 1, so maxValue applies from level 2 on. The span is taken in
    // 64 bits, since the distance between two int32_t values may not fit in one.
    const float share = std::pow(static_cast<float>(currentLevel - 1) / static_cast<float>(maxLevel - 1), growth);
    if constexpr (std::integral<T>)
        return GenericUtils::Increase(minValue,
                                      Math::RoundToInt(share * static_cast<float>(int64_t{maxValue} - minValue)));
    else
        return minValue + (maxValue - minValue) * share;
}

template <class T>
GraphCalculator<T> GraphCalculator<T>::operator*(float multiplier) const {
    // Rounds each bound by itself. Whole values pass through float, which is exact only up to
    // 2^24.
    const auto scale = [multiplier](T value) -> T {
        const float product = static_cast<float>(value) * multiplier;
        if constexpr (std::integral<T>)
            return Math::RoundToInt(product);
        else
            return product;
    };
    return {scale(minValue), scale(maxValue), growth};
}

template struct GraphCalculator<int32_t>;
template struct GraphCalculator<float>;

} // namespace Orvane
