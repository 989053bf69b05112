/*
 * Draws numbers, ranges and points from one shared generator, so after Seed the results depend on
 * the order of all calls. It has no lock, so draws must not overlap between threads.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Orvane::Engine::Random {
namespace {

// The standard fixes this engine's sequence but not that of its distributions, so the draws are mapped here.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}

Vector2 OnUnitCircle() {
    const float angle = Value() * 2 * Math::PI;
    return {std::cos(angle), std::sin(angle)};
}

} // namespace

void Seed(uint64_t seed) {
    Generator().seed(seed);
}

float Value() {
    // Integers up to 2^24 are exact in a float, so both 0 and 1 can come out.
    constexpr uint32_t STEPS = (1 << 24) - 1;
    return static_cast<float>(Generator()() & STEPS) / STEPS;
}

float Range(float min, float max) {
    return std::lerp(min, max, Value());
}

int32_t Range(int32_t min, int32_t max) {
    // The difference can exceed 32 bits. `max` is excluded, also when it is the lower: Range(5, 2)
    // gives 5, 4 or 3.
    const int64_t span = int64_t{max} - min;
    if (span == 0)
        return min;
    const auto step = static_cast<int64_t>(Generator()() % static_cast<uint64_t>(std::abs(span)));
    return static_cast<int32_t>(span > 0 ? min + step : min - step);
}

Vector2 InsideUnitCircle() {
    const Vector2 direction = OnUnitCircle();
    // Area grows with the squared radius, so the root keeps points from crowding the centre.
    return direction * std::sqrt(Value());
}

Vector3 InsideUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vector3 OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    return {OnUnitCircle() * std::sqrt(1 - z * z), z};
}

} // namespace Orvane::Engine::Random
