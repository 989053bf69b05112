#include "core/random/SubtractiveRandom.h"

#include <cstdlib>
#include <stdexcept>

namespace Orvane {
namespace {

constexpr int32_t MODULUS = INT32_MAX;
constexpr int32_t SEED_CONSTANT = 161'803'398;
constexpr int STATE_SIZE = 55;

/// Large seeds leave negative numbers in the state, and the subtraction then wraps around.
int32_t WrappingDifference(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t ModularDifference(int32_t a, int32_t b) {
    const int32_t difference = WrappingDifference(a, b);
    return difference < 0 ? difference + MODULUS : difference;
}

} // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    int32_t previous = SEED_CONSTANT - (seed == INT32_MIN ? MODULUS : std::abs(seed));
    int32_t current = 1;
    _state[STATE_SIZE] = previous;
    for (int i = 1; i < STATE_SIZE; ++i) {
        const int32_t stored = _state[21 * i % STATE_SIZE] = current;
        current = ModularDifference(previous, current);
        previous = stored;
    }
    // Each element less the one 31 places on, counted round the state; split in two runs at the turn, so that no
    // element needs a division (a generator is seeded for every seeded draw).
    constexpr int TURN = STATE_SIZE - 31;
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i <= TURN; ++i)
            _state[i] = ModularDifference(_state[i], _state[i + 31]);
        for (int i = TURN + 1; i <= STATE_SIZE; ++i)
            _state[i] = ModularDifference(_state[i], _state[i - TURN]);
    }
}

int32_t SubtractiveRandom::NextRaw() {
    _next = _next % STATE_SIZE + 1;
    _nextp = _nextp % STATE_SIZE + 1;
    const int32_t value = ModularDifference(_state[_next], _state[_nextp]);
    return _state[_next] = value == MODULUS ? MODULUS - 1 : value;
}

double SubtractiveRandom::NextDouble() {
    return NextRaw() * (1.0 / MODULUS);
}

int32_t SubtractiveRandom::NextInt(int32_t minValue, int32_t maxValue) {
    if (minValue > maxValue)
        throw std::invalid_argument("The lower bound of a draw is above its upper bound");
    const int64_t range = int64_t{maxValue} - minValue;
    if (range <= MODULUS)
        return static_cast<int32_t>(NextDouble() * static_cast<double>(range)) + minValue;

    // One step yields 31 bits, so a second supplies the sign.
    int32_t magnitude = NextRaw();
    if (NextRaw() % 2 == 0)
        magnitude = -magnitude;
    const double sample = (magnitude + 2'147'483'646.0) / 4'294'967'293.0;
    return static_cast<int32_t>(static_cast<int64_t>(sample * static_cast<double>(range)) + minValue);
}

} // namespace Orvane
