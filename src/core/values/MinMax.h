#pragma once

#include "core/Vocabulary.h"

namespace Orvane {

/// A range of numbers, such as an attack's damage. Arithmetic applies to each bound.
/// Content writes `[min, max]`, one number for both, or the record.
struct MinMaxFloat {
    float min = 0;
    float max = 0;

    static void Describe(TypeBuilder<MinMaxFloat>& type);

    /// The same on every peer for the same seed.
    float Random(int32_t seed) const;
    /// Includes both ends.
    float Random() const;

    MinMaxFloat operator+(MinMaxFloat other) const { return {min + other.min, max + other.max}; }
    MinMaxFloat operator-(MinMaxFloat other) const { return {min - other.min, max - other.max}; }
    MinMaxFloat operator+(float amount) const { return {min + amount, max + amount}; }
    MinMaxFloat operator-(float amount) const { return {min - amount, max - amount}; }
    MinMaxFloat operator*(float multiplier) const { return {min * multiplier, max * multiplier}; }
    MinMaxFloat operator/(float divider) const { return {min / divider, max / divider}; }
    MinMaxFloat& operator+=(MinMaxFloat other) { return *this = *this + other; }
    MinMaxFloat& operator*=(float multiplier) { return *this = *this * multiplier; }
    bool operator==(const MinMaxFloat&) const = default;
};

/// A range of whole numbers, such as a monster's gold. Sums wrap around, and products and quotients are truncated.
struct MinMaxInt {
    int32_t min = 0;
    int32_t max = 0;

    static void Describe(TypeBuilder<MinMaxInt>& type);

    /// Both exclude `max`, unless the bounds are equal.
    int32_t Random(int32_t seed) const;
    int32_t Random() const;

    MinMaxInt operator+(MinMaxInt other) const;
    MinMaxInt operator-(MinMaxInt other) const;
    MinMaxInt operator+(int32_t amount) const { return *this + MinMaxInt{amount, amount}; }
    MinMaxInt operator-(int32_t amount) const { return *this - MinMaxInt{amount, amount}; }
    MinMaxInt operator*(float multiplier) const;
    /// Dividing by 0 gives 0.
    MinMaxInt operator/(int32_t divider) const;
    bool operator==(const MinMaxInt&) const = default;
};

} // namespace Orvane

template <>
struct Orvane::Engine::Codec<Orvane::MinMaxFloat> {
    static std::string Name() { return "MinMaxFloat"; }
    static void Read(const Data& data, MinMaxFloat& range);
};

template <>
struct Orvane::Engine::Codec<Orvane::MinMaxInt> {
    static std::string Name() { return "MinMaxInt"; }
    static void Read(const Data& data, MinMaxInt& range);
};
