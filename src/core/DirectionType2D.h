#pragma once

#include <cstdint>

#include "engine/base/Enum.h"

namespace Orvane {

/// One of the eight ways that a sprite can face.
enum class DirectionType2D : uint8_t {
    Down = 1 << 0,
    Up = 1 << 1,
    Left = 1 << 2,
    Right = 1 << 3,
    DownLeft = Down | Left,
    DownRight = Down | Right,
    UpLeft = Up | Left,
    UpRight = Up | Right,
};
ORVANE_FLAGS(DirectionType2D)

} // namespace Orvane
