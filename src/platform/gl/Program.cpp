/*
 * Builds one linked program from two shader sources and hands values to its uniforms. The
 * constructor compiles both stages, links them, then points the samplers and the `View` block at
 * fixed slots, so callers need only bind textures and buffers there. A failure at any step throws
 * with the driver's log. Uniform locations are looked up by name once and remembered.
 */
#include "platform/gl/Program.h"

#include "platform/gl/GlHelpers.h"

namespace Orvane::Engine::Platform {

namespace {

constexpr std::string_view SHADER_HEADER = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Serves shaders and programs alike: the caller passes the matching pair of GL functions. A log
// longer than the array is cut short by the driver, still ending in a null.
void ThrowUnless(GLuint object, GLenum status, auto getParameter, auto getLog) {
    GLint succeeded = GL_FALSE;
    getParameter(object, status, &succeeded);
    if (succeeded)
        return;
    std::array<char, 2048> log{};
    getLog(object, GLsizei(log.size()), nullptr, log.data());
    throw std::runtime_error(fmt::format("The graphics driver rejected a shader: {}", log.data()));
}

} // namespace

Program::Program(std::string_view prelude, std::string_view vertexSource, std::string_view fragmentSource) {
    Attach(GL_VERTEX_SHADER, prelude, vertexSource);
    Attach(GL_FRAGMENT_SHADER, prelude, fragmentSource);
    glLinkProgram(_name);
    ThrowUnless(_name, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog);
    BindResources();
}

Program::~Program() {
    glDeleteProgram(_name);
}

void Program::Use() const {
    glUseProgram(_name);
}

void Program::Set(std::string_view name, float value) {
    glUniform1f(Location(name), value);
}

void Program::Set(std::string_view name, const Vector4& value) {
    glUniform4fv(Location(name), 1, &value.x);
}

void Program::Set(std::string_view name, const Matrix4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0].x);
}

void Program::Attach(GLenum stage, std::string_view prelude, std::string_view source) {
    const std::string text = fmt::format("{}{}{}", SHADER_HEADER, prelude, source);
    const char* characters = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(_name, shader);
    // An attached shader lives on until its program goes.
    glDeleteShader(shader);
    ThrowUnless(shader, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog);
}

void Program::BindResources() {
    // `glUniform1i` writes to the program in use, so this one has to be made current first.
    Use();
    glUniform1i(Location("picture"), int(TextureUnit::Picture));
    glUniform1i(Location("shadowMap"), int(TextureUnit::ShadowMap));
    glUniform1i(Location("bones"), int(TextureUnit::Bones));
    glUniform1i(Location("glyphs"), int(TextureUnit::Glyphs));
    if (const GLuint block = glGetUniformBlockIndex(_name, "View"); block != GL_INVALID_INDEX)
        glUniformBlockBinding(_name, block, VIEW_BINDING);
}

// The map keeps the view itself, not a copy of the characters, and GL reads up to a terminating
// null. A missing uniform is remembered as -1, which GL ignores when set.
GLint Program::Location(std::string_view name) {
    const auto [entry, isNew] = _locations.try_emplace(name);
    if (isNew)
        entry->second = glGetUniformLocation(_name, name.data());
    return entry->second;
}

} // namespace Orvane::Engine::Platform
