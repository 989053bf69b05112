#pragma once

#include <array>
#include <cstdint>

namespace Orvane {

/// Knuth's subtractive generator. Peers repeat each other's rolls from a seed, so its sequence must never change.
class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);

    /// In 0..2,147,483,646.
    int32_t NextRaw();
    /// In [0, 1).
    double NextDouble();
    int32_t NextInt() { return NextRaw(); }
    /// Excludes `maxValue`, unless the bounds are equal. Reversed bounds throw std::invalid_argument.
    int32_t NextInt(int32_t minValue, int32_t maxValue);

private:
    /// The first element is not used.
    std::array<int32_t, 56> _state{};
    int _next = 0;
    int _nextp = 21;
};

} // namespace Orvane
