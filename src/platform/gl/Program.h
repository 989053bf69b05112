#pragma once

#include <string_view>
#include <unordered_map>

#include "engine/base/Math.h"
#include "platform/gl/GlObject.h"

namespace Orvane::Engine::Platform {

/// A vertex and a fragment shader, linked.
class Program {
public:
    /// The binding point of the uniform block `View`.
    static constexpr GLuint VIEW_BINDING = 0;

    /// The prelude goes before both sources. Throws when the driver rejects them.
    Program(std::string_view prelude, std::string_view vertexSource, std::string_view fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    void Use() const;

    /// The program must be in use, and the name a literal. A uniform that it lacks is ignored.
    void Set(std::string_view name, float value);
    void Set(std::string_view name, const Vector4& value);
    void Set(std::string_view name, const Matrix4& value);

private:
    void Attach(GLenum stage, std::string_view prelude, std::string_view source);
    void BindResources();
    GLint Location(std::string_view name);

    GLuint _name = glCreateProgram();
    std::unordered_map<std::string_view, GLint> _locations;
};

} // namespace Orvane::Engine::Platform
