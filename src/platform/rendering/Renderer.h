#pragma once

#include "platform/gl/RenderTarget.h"
#include "platform/rendering/OverlayPainter.h"
#include "platform/rendering/ScenePainter.h"

namespace Orvane::Engine::Platform {

/// Draws whole frames with the current OpenGL ES context: every camera, and then the UI.
class Renderer {
public:
    Renderer();

    /// Whether the processor stands in for a graphics card.
    static bool IsSoftware();
    static void AdvanceParticles(float seconds);

    void Draw(Vector2Int screenSize);
    /// Draws a frame and reads it back.
    Image Capture(Vector2Int screenSize);
    const FrameStats& Stats() const { return _stats; }

private:
    void DrawToTexture(const Camera& camera);
    void DrawToScreen(std::span<Camera* const> cameras, Vector2Int screenSize);
    /// Makes the target again when it is not as wanted.
    RenderTarget& Fit(std::optional<RenderTarget>& target, Vector2Int size) const;
    int Samples() const;

    FrameStats _stats;
    int _mostSamples;
    TextureStore _textures;
    Program _flatProgram;
    ScenePainter _scene;
    OverlayPainter _overlay;
    std::optional<RenderTarget> _screenTarget;
    std::unordered_map<Ref<RenderTexture>, std::optional<RenderTarget>> _textureTargets;
};

} // namespace Orvane::Engine::Platform
