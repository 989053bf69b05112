/*
 * Rebuilds the triangles of the screen canvases only when their fingerprint changes, and otherwise
 * draws the kept batch again, into whichever framebuffer the caller left bound.
 */
#include "platform/rendering/OverlayPainter.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Orvane::Engine::Platform {

OverlayPainter::OverlayPainter(TextureStore& textures, Program& flatProgram, FrameStats& stats)
    : _textures(textures), _flatProgram(flatProgram), _batch(textures, stats) {}

void OverlayPainter::Draw(std::span<const DrawList* const> canvases, Vector2Int screenSize) {
    if (Fingerprint(canvases) != _builtFrom) {
        _batch.Clear();
        for (const DrawList* list : canvases) {
            if (!list->inWorld)
                _batch.AddCanvas(*list);
        }
        // Taken again, so that a number changed by adding the canvases does not force another
        // rebuild next frame.
        _builtFrom = Fingerprint(canvases);
    }
    glViewport(0, 0, screenSize.x, screenSize.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    _batch.Draw(_flatProgram, glm::ortho(0.0f, float(screenSize.x), 0.0f, float(screenSize.y)));
}

std::vector<uint64_t> OverlayPainter::Fingerprint(std::span<const DrawList* const> canvases) const {
    // The list is never empty, so it differs from the initial _builtFrom and the first Draw
    // builds.
    std::vector<uint64_t> numbers{_textures.Generation()};
    for (const DrawList* list : canvases) {
        if (list->inWorld)
            continue;
        numbers.insert(numbers.end(), {list->id, list->version});
        for (const UiBatch& batch : list->batches) {
            if (batch.texture)
                numbers.push_back(batch.texture->Version());
        }
    }
    return numbers;
}

} // namespace Orvane::Engine::Platform
