#pragma once

#include <cstddef>
#include <iterator>

#include "platform/gl/GlObject.h"

namespace Orvane::Engine::Platform {

/// What each texture unit is for. A shader's sampler of the same name, in lower camel case, is bound to it.
enum class TextureUnit { Picture, ShadowMap, Bones, Glyphs };

void BindTexture(TextureUnit unit, GLuint texture);
/// Sets how the bound texture is sampled.
void SetSampling(GLenum minify, GLenum magnify, GLenum wrap);
void SetCapability(GLenum capability, bool enabled);
int GetInteger(GLenum name);

/// OpenGL takes offsets into buffers as pointers.
inline const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// Feeds an attribute from the bound buffer.
void SetAttribute(GLuint location, int components, GLenum type, size_t stride, size_t offset);
/// The same for whole numbers that are to arrive as 0 to 1.
void SetFractionAttribute(GLuint location, int components, GLenum type, size_t stride, size_t offset);

template <class List>
void FillBuffer(GLenum target, GLuint buffer, const List& values, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(std::size(values) * sizeof(*std::data(values))), std::data(values), usage);
}

} // namespace Orvane::Engine::Platform
