#pragma once

#include "platform/rendering/FlatBatch.h"

namespace Orvane::Engine::Platform {

/// Draws the canvases that lie over the screen, and keeps their triangles on the graphics card until one changes.
class OverlayPainter {
public:
    OverlayPainter(TextureStore& textures, Program& flatProgram, FrameStats& stats);

    void Draw(std::span<const DrawList* const> canvases, Vector2Int screenSize);

private:
    /// Numbers that differ whenever the triangles would.
    std::vector<uint64_t> Fingerprint(std::span<const DrawList* const> canvases) const;

    TextureStore& _textures;
    Program& _flatProgram;
    FlatBatch _batch;
    std::vector<uint64_t> _builtFrom;
};

} // namespace Orvane::Engine::Platform
