/*
 * Owns the buffers that a scene is drawn into and copies the result elsewhere. With samples, a
 * second surface of the same size first takes the merged picture, since a multisampled one cannot
 * be stretched directly. The setup leans on whichever framebuffer is bound, so its order matters.
 */
#include "platform/gl/RenderTarget.h"

namespace Orvane::Engine::Platform {

namespace {

void AttachStorage(GLuint buffer, GLenum attachment, GLenum format, Vector2Int size, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
}

} // namespace

RenderTarget::Surface::Surface(Vector2Int size, int samples) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    AttachStorage(color, GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
}

RenderTarget::RenderTarget(Vector2Int size, int samples) : _size(size), _samples(samples), _drawn(size, samples) {
    // Lands on `_drawn`, whose constructor left its framebuffer bound. Emplacing `_merged` binds
    // another, so the depth has to be attached before that.
    AttachStorage(_depth, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, samples);
    if (samples > 0)
        _merged.emplace(size, 0);
}

void RenderTarget::CopyTo(GLuint framebuffer, Vector2Int size, bool upsideDown) const {
    // A scissor rectangle would also cut the blits.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawn.framebuffer);
    if (_merged) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _merged->framebuffer);
        glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _merged->framebuffer);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Swapping the top and bottom of the target rectangle flips the picture.
    glBlitFramebuffer(0, 0, _size.x, _size.y, 0, upsideDown ? size.y : 0, size.x, upsideDown ? 0 : size.y,
                      GL_COLOR_BUFFER_BIT, size == _size ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

} // namespace Orvane::Engine::Platform
