#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "core/GenericUtils.h"

namespace Orvane {

/// Entries with their weights, which are zero or more.
template <class T>
using WeightTable = std::vector<std::pair<T, int32_t>>;

/// Picks an entry with a chance in proportion to its weight. It is made for a draw, and does not copy its table.
template <class T>
class WeightedRandomizer {
public:
    /// The weight of picking nothing. One of these chances goes to the heaviest entry.
    int32_t noResultWeight = 0;

    explicit WeightedRandomizer(const WeightTable<T>& weights) : _weights(weights) {}
    explicit WeightedRandomizer(WeightTable<T>&&) = delete;

    static WeightedRandomizer From(const WeightTable<T>& weights) { return WeightedRandomizer(weights); }

    /// An empty T for no result, and from an empty table. The draw is not repeatable.
    T TakeOne() const {
        const int64_t chances = std::clamp<int64_t>(TotalWeight() + noResultWeight, 0, INT32_MAX);
        return EntryAt(GenericUtils::Randomizer().NextInt(0, static_cast<int32_t>(chances)));
    }

    /// The entry that a roll lands on, counting from the lightest.
    T EntryAt(int64_t roll) const {
        if (_weights.empty() || roll > TotalWeight())
            return T{};
        WeightTable<T> sorted = _weights;
        std::ranges::stable_sort(sorted, {}, &std::pair<T, int32_t>::second);
        for (const auto& [entry, weight] : sorted) {
            if (roll < weight)
                return entry;
            roll -= weight;
        }
        return sorted.back().first;
    }

private:
    int64_t TotalWeight() const {
        int64_t total = 0;
        for (const auto& entry : _weights)
            total += entry.second;
        return total;
    }

    const WeightTable<T>& _weights;
};

} // namespace Orvane
