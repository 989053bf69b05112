/*
 * Fits an orthographic view along the sun's direction around what the camera sees nearby, and
 * manages the depth texture drawn through it. Aim gives the matrix for drawing the casters and
 * derives the lookup matrix in the uniforms from it, so both must come from the same call. Casters
 * are drawn between BeginDrawing and EndDrawing; afterwards the framebuffer and viewport are still
 * those of the shadow map, and the caller must set its own.
 */
#include "platform/rendering/ShadowMap.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "platform/gl/GlHelpers.h"

namespace Orvane::Engine::Platform {

namespace {

/// How far toward the sun something may stand and still cast a shadow into the view.
constexpr float CASTER_REACH = 80;
// Counted in texels, so the lift grows with the area one texel covers: a radius of 35 on a map of
// 2048 gives texels of 0.034 and a lift of 0.051.
constexpr float LIFT_IN_TEXELS = 1.5f;

struct Sphere {
    Vector3 center;
    float radius = 0;
};

/// Around all that the camera sees within a distance. Its size stays the same as the camera turns.
Sphere SphereAroundView(const Camera& camera, float distance) {
    const Vector3 forward = camera.Owner().Forward();
    // An orthographic camera keeps the 0 and so takes the wide case: a sphere of radius `distance`
    // about the camera itself.
    float cosine = camera.orthographic ? 0 : 1;
    for (const Vector2& corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)})
        cosine = std::min(cosine, Math::Dot(forward, camera.ViewportPointToRay(corner).direction));

    // Below 45 degrees from axis to corner the smallest sphere passes through the camera and the
    // far rim; above that, the rim alone decides. With a distance of 60 and 30 degrees, centre and
    // radius are both 60 / (2 * 0.866) = 34.6, and the radius is rounded up to 35.
    const bool isWide = cosine * cosine < 0.5f;
    const float ahead = isWide ? distance * cosine : distance / (2 * cosine);
    const float radius = isWide ? distance * std::sqrt(1 - cosine * cosine) : ahead;
    return {camera.Owner().Position() + forward * ahead, std::ceil(radius)};
}

} // namespace

ShadowMap::ShadowMap(int size) : _size(size) {
    BindTexture(TextureUnit::ShadowMap, _depth);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, size, size);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    // Needed by sampler2DShadow, which returns the outcome of a comparison and not the depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _depth, 0);
}

Matrix4 ShadowMap::Aim(const Camera& camera, const Light& sun, float distance, ViewUniforms& uniforms) const {
    const auto [center, radius] = SphereAroundView(camera, distance);
    const Quaternion toSunSpace = Math::Inverse(sun.Owner().Rotation());
    const float texel = 2 * radius / float(_size);
    // Moving by whole texels keeps the edges of shadows from crawling.
    const Vector3 middle = glm::floor(toSunSpace * center / texel) * texel;
    const Vector3 min = middle - radius, max = middle + radius;
    const Matrix4 worldToClip =
        glm::orthoLH_NO(min.x, max.x, min.y, max.y, min.z - CASTER_REACH, max.z) * glm::mat4_cast(toSunSpace);

    // Halving and adding a half turns clip space's -1 to 1 into the 0 to 1 of texture coordinates
    // and stored depth. The projection is orthographic, so the shader need not divide by w.
    uniforms.worldToShadow = Math::Compose(Vector3(0.5f), Quaternion(), Vector3(0.5f)) * worldToClip;
    uniforms.shadowDistance = distance;
    uniforms.shadowStrength = Math::Clamp01(sun.shadowStrength);
    uniforms.shadowTexel = 1 / float(_size);
    uniforms.shadowLift = texel * LIFT_IN_TEXELS;
    return worldToClip;
}

// The depth texture is unbound first, since sampling a texture while drawing into it is undefined.
// Scissor test and depth mask are set before the clear because glClear obeys both.
void ShadowMap::BeginDrawing() const {
    BindTexture(TextureUnit::ShadowMap, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1, 4);
}

void ShadowMap::EndDrawing() const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    BindTexture(TextureUnit::ShadowMap, _depth);
}

} // namespace Orvane::Engine::Platform
