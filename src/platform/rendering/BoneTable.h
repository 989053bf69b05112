#pragma once

#include "engine/graphics/SkinnedMeshView.h"
#include "platform/gl/GlObject.h"

namespace Orvane::Engine::Platform {

/// The skin matrices of everything drawn in a frame, in one texture, so that a crowd can share a draw call.
class BoneTable {
public:
    BoneTable();

    void BeginFrame();
    /// Has the view posed and takes its bones, once a frame. Returns the number of its first bone.
    int Enter(SkinnedMeshView& view);
    /// Binds the texture, up to date, to its unit.
    void Bind();

private:
    std::unordered_map<const SkinnedMeshView*, int> _firstBones;
    /// The three upper rows of each matrix.
    std::vector<glm::mat3x4> _bones;
    size_t _uploadedCount = 0;
    GlTexture _texture;
};

} // namespace Orvane::Engine::Platform
