#pragma once

#include "engine/scene/Codec.h"

namespace Orvane::Engine {

/// Where something lies within a larger rectangle.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// From (0, 0) for the bottom left to (1, 1) for the top right.
inline Vector2 AlignmentPoint(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return Vector2(index % 3, 2 - index / 3) * 0.5f;
}

/// Distances inward from the four sides. Written as one number, `[sides, ends]` or `[left, top, right, bottom]`.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Vector2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(const Rect& rect) const {
        return {rect.x + left, rect.y + bottom, rect.width - left - right, rect.height - top - bottom};
    }
    bool operator==(const Insets&) const = default;
};

template <>
struct Codec<Insets> {
    static std::string Name() { return "Insets"; }
    static void Read(const Data& data, Insets& insets);
};

} // namespace Orvane::Engine
