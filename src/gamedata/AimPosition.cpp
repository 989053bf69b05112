/*
 * Builds aims at a point or along a direction, which is packed into signed bytes.
 */
#include "gamedata/AimPosition.h"

namespace Orvane {

AimPosition AimPosition::CreatePosition(Vector3 position) {
    return {.type = AimPositionType::Position, .position = position};
}

AimPosition AimPosition::CreateDirection(Vector3 position, Vector3 direction) {
    const auto hundredths = [](float value) {
        // 0.5 becomes 50. A unit direction stays within -100 to 100, which fits int8_t; NaN and
        // infinity become 0.
        return static_cast<int8_t>(std::isfinite(value) ? Math::ToInt(value * 100) : 0);
    };
    return {.type = AimPositionType::Direction,
            .position = position,
            .direction = {hundredths(direction.x), hundredths(direction.y), hundredths(direction.z)}};
}

} // namespace Orvane
