#pragma once

#include <algorithm>

namespace Orvane {

/// How far an owner may claim to have moved. What one report leaves unused is carried to the next, and no further.
class DistanceAllowance {
public:
    /// Begins the check of a report.
    void Grant(float seconds, float speed) { _granted = std::max(seconds * speed, NEGLIGIBLE); }
    bool Covers(float distance) const { return distance <= NEGLIGIBLE || distance <= _granted + _carried; }

    void Accept(float distance) { _carried = _granted - distance; }
    /// Returns as much of the distance as the entity is allowed to keep.
    float Refuse(float distance) {
        _carried = 0;
        return std::min(distance, _granted);
    }

private:
    static constexpr float NEGLIGIBLE = 0.001f;

    float _granted = 0;
    float _carried = 0;
};

} // namespace Orvane
