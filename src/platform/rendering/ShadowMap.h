#pragma once

#include "platform/gl/GlObject.h"
#include "platform/rendering/ViewUniforms.h"

namespace Orvane::Engine {
class Camera;
class Light;
} // namespace Orvane::Engine

namespace Orvane::Engine::Platform {

/// The depth of the scene as the sun sees it, over the part that is near one camera.
class ShadowMap {
public:
    explicit ShadowMap(int size);

    int Size() const { return _size; }

    /// Fills in the shadow's uniforms, and returns the matrix with which to draw the casters.
    Matrix4 Aim(const Camera& camera, const Light& sun, float distance, ViewUniforms& uniforms) const;
    /// Makes it the cleared target.
    void BeginDrawing() const;
    /// Offers it to the shaders.
    void EndDrawing() const;

private:
    int _size;
    GlTexture _depth;
    GlFramebuffer _framebuffer;
};

} // namespace Orvane::Engine::Platform
