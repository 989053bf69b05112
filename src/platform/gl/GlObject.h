/*
 * Ties an OpenGL name to the life of a C++ object that can be moved but not copied, with one type
 * for each kind of object.
 */
#pragma once

#include <GLES3/gl3.h>

#include <utility>

namespace Orvane::Engine::Platform {

/// Owns one OpenGL object. It must go before the window's context does.
template <auto Generate, auto Delete>
class GlObject {
public:
    // Needs a current context, as the destructor does.
    GlObject() { Generate(1, &_name); }
    // The source is left with 0, which OpenGL's delete calls ignore.
    GlObject(GlObject&& other) noexcept : _name(std::exchange(other._name, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        // The old object passes to the other side and is deleted when that ends.
        std::swap(_name, other._name);
        return *this;
    }
    ~GlObject() { Delete(1, &_name); }

    operator GLuint() const { return _name; }

private:
    GLuint _name = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlTexture = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;

} // namespace Orvane::Engine::Platform
