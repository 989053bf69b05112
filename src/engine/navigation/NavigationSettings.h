#pragma once

#include "engine/scene/LayerMask.h"

namespace Orvane::Engine {

/// The walker for whom the navigation mesh is baked, and how finely.
struct NavigationSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float stepHeight = 0.4f;
    /// In degrees.
    float maxSlope = 45;
    /// Smaller cells find narrower gaps and take longer to bake.
    float cellSize = 0.2f;
    /// The layers whose scenery is walked on and round.
    LayerMask layers = LayerMask::All();
};

} // namespace Orvane::Engine
