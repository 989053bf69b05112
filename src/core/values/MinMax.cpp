/*
 * Reads ranges from content and does the arithmetic and random draws on them. Both codecs go
 * through ReadRange, which accepts three notations. Whole-number sums, differences and quotients
 * are computed in 64 bits and narrowed by WrapRange.
 */
#include "core/values/MinMax.h"

#include "core/GenericUtils.h"

namespace Orvane {
namespace {

template <class Range>
void ReadRange(const Engine::Data& data, Range& range) {
    using Bound = decltype(range.min);
    if (data.IsNumber()) {
        range.min = range.max = Engine::ReadValue<Bound>(data);
    } else if (data.IsList()) {
        const auto bounds = Engine::ReadValue<std::vector<Bound>>(data);
        // Both bounds are indexed below, so any other length has to be refused first. Their order
        // is kept as written.
        if (bounds.size() != 2)
            data.Fail("expected [min, max]");
        range = {bounds[0], bounds[1]};
    } else {
        Engine::TypeOf<Range>().ReadFields(data, &range);
    }
}

// Keeps the low 32 bits of each bound: 2147483647 + 1 arrives as 2147483648 and leaves as
// -2147483648. Adding in int32_t would be undefined instead.
MinMaxInt WrapRange(int64_t min, int64_t max) {
    return {static_cast<int32_t>(min), static_cast<int32_t>(max)};
}

} // namespace

void MinMaxFloat::Describe(TypeBuilder<MinMaxFloat>& type) {
    type.Field("min", &MinMaxFloat::min);
    type.Field("max", &MinMaxFloat::max);
}

float MinMaxFloat::Random(int32_t seed) const {
    return GenericUtils::RandomFloat(seed, min, max);
}

float MinMaxFloat::Random() const {
    return Engine::Random::Range(min, max);
}

void MinMaxInt::Describe(TypeBuilder<MinMaxInt>& type) {
    type.Field("min", &MinMaxInt::min);
    type.Field("max", &MinMaxInt::max);
}

int32_t MinMaxInt::Random(int32_t seed) const {
    return GenericUtils::RandomInt(seed, min, max);
}

int32_t MinMaxInt::Random() const {
    return Engine::Random::Range(min, max);
}

MinMaxInt MinMaxInt::operator+(MinMaxInt other) const {
    return WrapRange(int64_t{min} + other.min, int64_t{max} + other.max);
}

MinMaxInt MinMaxInt::operator-(MinMaxInt other) const {
    return WrapRange(int64_t{min} - other.min, int64_t{max} - other.max);
}

// Truncates each bound by itself, so {3, 5} * 0.5 is {1, 2}.
MinMaxInt MinMaxInt::operator*(float multiplier) const {
    return {Math::ToInt(static_cast<float>(min) * multiplier), Math::ToInt(static_cast<float>(max) * multiplier)};
}

// {-7, 7} / 2 is {-3, 3}. The 64 bits matter for the lowest int32_t divided by -1, whose quotient
// does not fit in 32.
MinMaxInt MinMaxInt::operator/(int32_t divider) const {
    return divider == 0 ? MinMaxInt() : WrapRange(int64_t{min} / divider, int64_t{max} / divider);
}

void Engine::Codec<MinMaxFloat>::Read(const Data& data, MinMaxFloat& range) {
    ReadRange(data, range);
}

void Engine::Codec<MinMaxInt>::Read(const Data& data, MinMaxInt& range) {
    ReadRange(data, range);
}

} // namespace Orvane
