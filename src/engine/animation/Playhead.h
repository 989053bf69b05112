#pragma once

#include "engine/base/Math.h"

namespace Orvane::Engine {

/// What a clip does when it reaches its end.
enum class WrapMode {
    /// Holds its last frame.
    Once,
    Loop,
};

/// A place in something that is being played.
struct Playhead {
    float time = 0;
    /// How far the last Advance went, whole loops included.
    float step = 0;

    void Advance(float distance, float length, WrapMode wrapMode) {
        if (!std::isfinite(distance) || length <= 0) {
            step = 0;
        } else if (wrapMode == WrapMode::Loop) {
            step = distance;
            time = Math::Repeat(time + distance, length);
        } else {
            const float before = std::exchange(time, Math::Clamp(time + distance, 0, length));
            step = time - Math::Clamp(before, 0, length);
        }
    }
};

} // namespace Orvane::Engine
