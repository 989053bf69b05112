#pragma once

namespace Orvane::Engine::Platform {

/// What drawing one frame took, over all cameras, shadows and the UI.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;

    void CountDraw(int triangleCount) {
        ++drawCalls;
        triangles += triangleCount;
    }
};

} // namespace Orvane::Engine::Platform
