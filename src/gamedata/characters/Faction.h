#pragma once

#include "gamedata/BaseGameData.h"

namespace Orvane {

/// A side that players belong to. Its DataId is their faction id.
class Faction : public BaseGameData {
public:
    /// A locked faction cannot be chosen for a new character.
    bool isLocked = false;

    static void Describe(TypeBuilder<Faction>& type);

    bool IsLocked() const { return isLocked; }
    void SetIsLocked(bool locked) { isLocked = locked; }
};

/// Picks at random among the points for a faction or, if it has none, among those for no faction in particular.
/// Null when there are neither.
template <class Point>
const Point* PickPointForFaction(const std::vector<Point>& points, int32_t factionId) {
    for (const int32_t wanted : {factionId, 0}) {
        std::vector<const Point*> matches;
        for (const Point& point : points) {
            if ((point.forFaction ? point.forFaction->DataId() : 0) == wanted)
                matches.push_back(&point);
        }
        if (!matches.empty())
            return matches[Random::Range(0, Count(matches))];
    }
    return nullptr;
}

} // namespace Orvane
