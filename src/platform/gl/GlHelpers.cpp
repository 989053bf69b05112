/*
 * Short wrappers around OpenGL calls that work on the context's current state, so the texture,
 * buffer or vertex array concerned has to be bound first.
 */
#include "platform/gl/GlHelpers.h"

namespace Orvane::Engine::Platform {

// Leaves the unit active, so a SetSampling that follows applies to this texture.
void BindTexture(TextureUnit unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
}

void SetSampling(GLenum minify, GLenum magnify, GLenum wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(minify));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(magnify));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrap));
}

void SetCapability(GLenum capability, bool enabled) {
    if (enabled)
        glEnable(capability);
    else
        glDisable(capability);
}

// For names with a single value only. The result stays 0 if OpenGL rejects the name.
int GetInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

void SetAttribute(GLuint location, int components, GLenum type, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    // The vertex array remembers the buffer bound at this moment; binding another later does not
    // change it.
    glVertexAttribPointer(location, components, type, GL_FALSE, GLsizei(stride), BufferOffset(offset));
}

void SetFractionAttribute(GLuint location, int components, GLenum type, size_t stride, size_t offset) {
    glEnableVertexAttribArray(location);
    // GL_TRUE scales by the type's largest value: an unsigned byte of 51 arrives as 0.2.
    glVertexAttribPointer(location, components, type, GL_TRUE, GLsizei(stride), BufferOffset(offset));
}

} // namespace Orvane::Engine::Platform
