#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace Orvane::Engine {

/// Durations in milliseconds counted in steps of 0.05 ms up to 2 s, for percentiles over a run of any length in a
/// fixed space. Longer ones count in the last step; the longest is kept exactly.
class DurationHistogram {
public:
    void Add(double milliseconds) {
        const auto step = static_cast<size_t>(std::max(milliseconds, 0.0) / STEP_MILLISECONDS);
        ++_counts[std::min(step, _counts.size() - 1)];
        ++_count;
        _longest = std::max(_longest, milliseconds);
    }
    void Clear() { *this = {}; }

    uint64_t Count() const { return _count; }
    double Longest() const { return _longest; }
    /// The upper end of the step in which this share of the durations ends; 0 when there are none.
    double Percentile(double share) const {
        if (_count == 0)
            return 0;
        const auto wanted = static_cast<uint64_t>(share * static_cast<double>(_count));
        uint64_t seen = 0;
        for (size_t step = 0; step < _counts.size(); ++step) {
            seen += _counts[step];
            if (seen > wanted)
                return std::min(static_cast<double>(step + 1) * STEP_MILLISECONDS, _longest);
        }
        return _longest;
    }

private:
    static constexpr double STEP_MILLISECONDS = 0.05;
    std::array<uint32_t, 40000> _counts{};
    uint64_t _count = 0;
    double _longest = 0;
};

} // namespace Orvane::Engine
