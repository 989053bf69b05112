/*
 * Runs a frame from start to end: stale targets go, the painters begin their frame, cameras draw
 * into textures, the others draw to the screen, and the overlay comes last at full resolution. Fit
 * keeps off-screen targets between frames and remakes them when size or sample count changes.
 * Capture runs the same path and reads the result back.
 */
#include "platform/rendering/Renderer.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleEmitter.h"
#include "engine/graphics/Quality.h"
#include "platform/gl/GlHelpers.h"
#include "platform/rendering/Shaders.h"

namespace Orvane::Engine::Platform {

namespace {

void ClearToBlack(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // glClear obeys the scissor, which a camera with a partial viewport may have left on.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace

Renderer::Renderer()
    : _mostSamples(GetInteger(GL_MAX_SAMPLES)), _flatProgram({}, Shaders::FLAT_VERTEX, Shaders::FLAT_FRAGMENT),
      _scene(_textures, _flatProgram, _stats), _overlay(_textures, _flatProgram, _stats) {
    // Expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
}

bool Renderer::IsSoftware() {
    // Needs a current context. llvmpipe and softpipe are Mesa's processor-based drivers; only the
    // start is compared, as details may follow the name.
    const std::string_view name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name.starts_with("llvmpipe") || name.starts_with("softpipe");
}

void Renderer::AdvanceParticles(float seconds) {
    for (Drawable* drawable : Drawable::All()) {
        if (drawable->GetKind() == Drawable::Kind::Particles)
            static_cast<ParticleEmitter*>(drawable)->Advance(seconds);
    }
}

void Renderer::Draw(Vector2Int screenSize) {
    _stats = {};
    const std::span<const DrawList* const> canvases = CollectDrawLists();
    std::erase_if(_textureTargets, [](const auto& pair) { return !pair.first; });
    _textures.BeginFrame();
    _scene.BeginFrame(canvases);

    const std::vector<Camera*> cameras = Camera::All();
    auto camera = cameras.begin();
    // Relies on cameras with a target texture being listed first, since the loop stops at the
    // first without one. Their pictures are then ready for the screen cameras.
    for (; camera != cameras.end() && (*camera)->targetTexture; ++camera)
        DrawToTexture(**camera);
    DrawToScreen({camera, cameras.end()}, screenSize);
    _overlay.Draw(canvases, screenSize);
}

Image Renderer::Capture(Vector2Int screenSize) {
    Draw(screenSize);
    Image image = Image::Filled(screenSize.x, screenSize.y, Color::BLACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL returns the bottom row first. Swapping half the rows is enough: of 5, rows 0 and 4
    // and rows 1 and 3 change places.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(&image.At(0, y), &image.At(0, y) + image.width, &image.At(0, image.height - 1 - y));
    for (Pixel& pixel : image.pixels)
        pixel.a = UINT8_MAX;
    return image;
}

void Renderer::DrawToTexture(const Camera& camera) {
    const RenderTexture& texture = *camera.targetTexture;
    // At least one pixel each way, so that no target is made with an empty side.
    const Vector2Int size = glm::max(Vector2Int(texture.Size()), 1);
    const RenderTarget& target = Fit(_textureTargets[camera.targetTexture], size);
    _scene.Draw(camera, target.Framebuffer(), size);
    // Textures have their top row first, and OpenGL draws the bottom row first.
    target.CopyTo(_textures.FramebufferOf(texture), size, true);
}

void Renderer::DrawToScreen(std::span<Camera* const> cameras, Vector2Int screenSize) {
    const Vector2Int size = glm::max(Vector2Int(Vector2(screenSize) * Quality::Current().ResolutionScale()), 1);
    // Drawing straight to the screen needs equal sizes and no multisampling. At a scale of 0.5, a
    // 1920 by 1080 screen gets a 960 by 540 target, stretched by CopyTo.
    if (cameras.empty() || (size == screenSize && Samples() == 0))
        _screenTarget.reset();
    else
        Fit(_screenTarget, size);

    const GLuint framebuffer = _screenTarget ? _screenTarget->Framebuffer() : 0;
    ClearToBlack(framebuffer);
    for (const Camera* camera : cameras)
        _scene.Draw(*camera, framebuffer, size);
    if (_screenTarget)
        _screenTarget->CopyTo(0, screenSize, false);
}

RenderTarget& Renderer::Fit(std::optional<RenderTarget>& target, Vector2Int size) const {
    if (!target || !target->Is(size, Samples())) {
        target.emplace(size, Samples());
        // New storage has undefined contents, and a camera need not cover all of it.
        ClearToBlack(target->Framebuffer());
    }
    return *target;
}

int Renderer::Samples() const {
    // Read afresh on each call, so a change of quality reaches the targets at their next Fit.
    return std::min(Quality::Current().AntiAliasing(), _mostSamples);
}

} // namespace Orvane::Engine::Platform
