#pragma once

#include <optional>

#include "engine/base/Math.h"
#include "platform/gl/GlObject.h"

namespace Orvane::Platform {

/// Colour and depth to draw a scene into, multisampled or not, and then copy to where it is shown.
class RenderTarget {
public:
    RenderTarget(Engine::Vector2Int size, int samples);

    Engine::Vector2Int Size() const { return _size; }
    bool Is(Engine::Vector2Int size, int samples) const { return _size == size && _samples == samples; }

    void Bind() const;
    /// Stretches the picture over a framebuffer and leaves that one bound.
    void CopyTo(GLuint framebuffer, Engine::Vector2Int size, bool upsideDown) const;

private:
    /// A framebuffer with its colour.
    struct Surface {
        Surface(Engine::Vector2Int size, int samples);

        GlFramebuffer framebuffer;
        GlRenderbuffer color;
    };

    Engine::Vector2Int _size;
    int _samples;
    Surface _drawn;
    GlRenderbuffer _depth;
    /// Samples can only be merged into a buffer of the same size and format.
    std::optional<Surface> _merged;
};

} // namespace Orvane::Platform
