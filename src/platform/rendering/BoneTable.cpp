/*
 * Gathers the skin matrices of a frame into one list and uploads it as a float texture, three
 * texels to a bone. Each view is entered once and keeps the number of its first bone until the
 * next `BeginFrame`.
 */
#include "platform/rendering/BoneTable.h"

#include "engine/base/Log.h"
#include "engine/graphics/Mesh.h"
#include "platform/gl/GlHelpers.h"

namespace Orvane::Engine::Platform {

namespace {

/// The vertex shader relies on this number.
constexpr size_t BONES_PER_ROW = 256;

} // namespace

BoneTable::BoneTable() {
    BindTexture(TextureUnit::Bones, _texture);
    SetSampling(GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE);
}

void BoneTable::BeginFrame() {
    _firstBones.clear();
    _bones.clear();
    _uploadedCount = 0;
}

int BoneTable::Enter(SkinnedMeshView& view) {
    const auto [entry, isNew] = _firstBones.try_emplace(&view, Count(_bones));
    if (isNew) {
        // Raised before the matrices are read, so that handlers can still move the joints.
        Log::Guard("Renderer", [&] { view.onWillDraw.Raise(); });
        for (size_t joint = 0; joint < view.mesh->inverseBindPoses.size(); ++joint)
            _bones.emplace_back(glm::transpose(view.SkinMatrix(joint)));
    }
    return entry->second;
}

void BoneTable::Bind() {
    BindTexture(TextureUnit::Bones, _texture);
    if (_uploadedCount == _bones.size())
        return;
    // Rows are filled up, as a texture is a full rectangle: 300 bones make 2 rows and 512 entries.
    // Bones entered later start after the padding, and the changed count brings a new upload.
    const size_t rows = (_bones.size() + BONES_PER_ROW - 1) / BONES_PER_ROW;
    _bones.resize(rows * BONES_PER_ROW);
    _uploadedCount = _bones.size();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, BONES_PER_ROW * 3, GLsizei(rows), 0, GL_RGBA, GL_FLOAT, _bones.data());
}

} // namespace Orvane::Engine::Platform
