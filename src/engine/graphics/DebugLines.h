#pragma once

#include <span>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

/// Hairlines in the world, for a developer to see what code is doing. Each lasts one frame.
namespace Orvane::Engine::DebugLines {

struct Line {
    Vector3 from;
    Vector3 to;
    Color color;
};

void Draw(Vector3 from, Vector3 to, Color color);
/// What has been drawn in this frame.
std::span<const Line> Lines();
void Reset();

} // namespace Orvane::Engine::DebugLines
