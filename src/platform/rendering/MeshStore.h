#pragma once

#include "engine/graphics/Mesh.h"
#include "platform/gl/GlObject.h"

namespace Orvane::Engine::Platform {

/// The graphics card's copies of meshes, made on first use and dropped when the original is gone.
class MeshStore {
public:
    struct Copy {
        uint32_t version = 0;
        /// How many bones move any one vertex: 0, 1, 2 or 4.
        int influences = 0;
        GlVertexArray layout;
        GlBuffer vertices;
        GlBuffer indices;
    };

    /// The first of the three attributes that hold an instance's rows.
    static constexpr GLuint INSTANCE_LOCATION = 6;

    void BeginFrame();
    const Copy& CopyOf(const Mesh& mesh);

private:
    std::unordered_map<Ref<const Mesh>, Copy> _copies;
};

} // namespace Orvane::Engine::Platform
