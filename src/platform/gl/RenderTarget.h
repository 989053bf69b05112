#pragma once

#include <optional>

#include "engine/base/Math.h"
#include "platform/gl/GlObject.h"

namespace Orvane::Engine::Platform {

/// Colour and depth to draw a scene into, multisampled or not, and then copy to where it is shown.
class RenderTarget {
public:
    RenderTarget(Vector2Int size, int samples);

    bool Is(Vector2Int size, int samples) const { return _size == size && _samples == samples; }

    GLuint Framebuffer() const { return _drawn.framebuffer; }
    /// Stretches the picture over a framebuffer and leaves that one bound.
    void CopyTo(GLuint framebuffer, Vector2Int size, bool upsideDown) const;

private:
    /// A framebuffer with its colour.
    struct Surface {
        Surface(Vector2Int size, int samples);

        GlFramebuffer framebuffer;
        GlRenderbuffer color;
    };

    Vector2Int _size;
    int _samples;
    Surface _drawn;
    GlRenderbuffer _depth;
    /// Samples can only be merged into a buffer of the same size and format.
    std::optional<Surface> _merged;
};

} // namespace Orvane::Engine::Platform
