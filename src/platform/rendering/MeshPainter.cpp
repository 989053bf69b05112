/*
 * Draws meshes in instanced batches. `Collect` splits a drawable into one piece per mesh part,
 * `SortForBatching` brings like pieces together, and `Draw` uploads all their transforms at once
 * and draws each stretch with an equal batch key in one call. Shader programs are compiled when a
 * combination of features first turns up, then kept. `BeginFrame` comes before all of these, or
 * skinned meshes would keep the pose of the frame before.
 */
#include "platform/rendering/MeshPainter.h"

#include "engine/graphics/MeshView.h"
#include "platform/gl/GlHelpers.h"
#include "platform/rendering/Shaders.h"
#include "platform/rendering/TextureStore.h"
#include "platform/rendering/ViewUniforms.h"

namespace Orvane::Engine::Platform {

namespace {

/// Null when there is nothing to draw.
const Mesh* MeshOf(const Drawable& drawable) {
    const Mesh* mesh = nullptr;
    if (drawable.GetKind() == Drawable::Kind::Mesh)
        mesh = static_cast<const MeshView&>(drawable).mesh;
    else if (drawable.GetKind() == Drawable::Kind::SkinnedMesh)
        mesh = static_cast<const SkinnedMeshView&>(drawable).mesh;
    // A mesh still at version 0 counts as having nothing to draw.
    return mesh && mesh->Version() > 0 ? mesh : nullptr;
}

// A skinned view whose mesh has no skin gives null, and is then drawn by its own transform like a
// plain mesh.
SkinnedMeshView* AsSkinned(Drawable& drawable) {
    const Mesh* mesh = drawable.GetKind() == Drawable::Kind::SkinnedMesh ? MeshOf(drawable) : nullptr;
    return mesh && mesh->IsSkinned() ? static_cast<SkinnedMeshView*>(&drawable) : nullptr;
}

} // namespace

MeshPainter::MeshPainter(TextureStore& textures, FrameStats& stats) : _textures(textures), _stats(stats) {}

void MeshPainter::BeginFrame() {
    _meshes.BeginFrame();
    _bones.BeginFrame();
}

// Enters the bones ahead of `Collect`, which then finds them in the table and gets the same
// number.
void MeshPainter::Pose(Drawable& drawable) {
    if (SkinnedMeshView* skinned = AsSkinned(drawable))
        _bones.Enter(*skinned);
}

void MeshPainter::Collect(Drawable& drawable, float depth, std::vector<MeshPiece>& pieces) {
    MeshPiece piece{.mesh = MeshOf(drawable), .receivesShadows = drawable.receiveShadows, .depth = depth};
    if (!piece.mesh)
        return;
    Matrix4 toWorld = drawable.Owner().LocalToWorld();
    piece.rows = glm::transpose(toWorld);
    if (SkinnedMeshView* skinned = AsSkinned(drawable)) {
        piece.isSkinned = true;
        // The bone matrices already place a skinned mesh in the world, so its instance data
        // carries the number of its first bone instead of a transform.
        piece.rows[0].x = float(_bones.Enter(*skinned));
        // Whether the mesh is mirrored then depends on the skin matrices, and the first one stands
        // for all.
        toWorld = skinned->SkinMatrix(0);
    }
    // A negative determinant, as from a scale of (-1, 1, 1), turns the triangles' winding around.
    piece.isMirrored = glm::determinant(glm::mat3(toWorld)) < 0;

    for (; piece.part < piece.mesh->parts.size(); ++piece.part) {
        const Material* material = drawable.MaterialFor(piece.part);
        // With the plain material as a fallback, the later steps can use `material` without a null
        // check.
        piece.material = material ? material : _plainMaterial.get();
        piece.drawOrder = piece.material->EffectiveDrawOrder();
        pieces.push_back(piece);
    }
}

void MeshPainter::SortForBatching(std::vector<MeshPiece>& pieces) {
    // Small things stand in front of large ones such as the ground, whose hidden pixels then need no shading.
    std::ranges::sort(pieces, {}, [](const MeshPiece& piece) {
        // The draw order outranks everything else. The batch key stands before the depth, so depth
        // sorts just the pieces that share a key and does not break up a batch.
        return std::tuple(piece.drawOrder, Math::SqrLength(piece.mesh->LocalBounds().size), piece.BatchKey(),
                          piece.depth);
    });
}

// Strips what does not matter to a shadow, so that pieces which differ only in looks can share a
// batch. Cutout materials stay for the holes in their texture, and double-sided ones for their
// culling. It changes values that the sort compares, so sort afterwards.
void MeshPainter::ReduceToCasters(std::vector<MeshPiece>& pieces) const {
    std::erase_if(pieces, [](const MeshPiece& piece) { return piece.material->IsTransparent(); });
    for (MeshPiece& piece : pieces) {
        piece.receivesShadows = false;
        piece.drawOrder = 0;
        if (!piece.material->doubleSided && piece.material->EffectiveBlending() == Blending::Opaque)
            piece.material = _plainMaterial.get();
    }
}

void MeshPainter::Draw(std::span<const MeshPiece> pieces, const MeshPass& pass) {
    if (pieces.empty())
        return;
    _instances.clear();
    // Instances follow the order of the pieces, so the index of a piece is also that of its
    // instance.
    for (const MeshPiece& piece : pieces)
        _instances.push_back(piece.rows);
    FillBuffer(GL_ARRAY_BUFFER, _instanceBuffer, _instances, GL_STREAM_DRAW);
    _bones.Bind();

    const auto drawBatches = [&](size_t from, size_t to, bool depthFirst) {
        // Finds stretches of equal keys: for A A B it draws two instances from 0, then one from 2.
        // `DrawBatch` sees just the first piece of each, which speaks for the rest.
        for (size_t first = from, end = from; first < to; first = end) {
            while (end < to && pieces[end].BatchKey() == pieces[first].BatchKey())
                ++end;
            DrawBatch(pieces[first], pass, first, end - first, depthFirst);
        }
    };
    // A pass that draws nothing but depth has no need to lay it first.
    const auto isSheet = [&](size_t index) { return !pass.depthOnly && pieces[index].material->WritesDepthFirst(); };
    for (size_t from = 0, to = 0; from < pieces.size(); from = to) {
        const bool sheet = isSheet(from);
        while (to < pieces.size() && isSheet(to) == sheet)
            ++to;
        // A run of sheets lays its depth first, so that the colour that follows lands only on its nearest faces
        // (depth is tested at less or equal).
        if (sheet) {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            drawBatches(from, to, true);
            // Has to be restored, or the colour that follows would not be written.
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
        drawBatches(from, to, false);
    }
}

void MeshPainter::DrawBatch(const MeshPiece& piece, const MeshPass& pass, size_t firstInstance, size_t instanceCount,
                            bool depthFirst) {
    const MeshStore::Copy& copy = _meshes.CopyOf(*piece.mesh);
    const Variant variant = VariantFor(piece, pass, piece.isSkinned ? copy.influences : 0);
    ApplyMaterial(*piece.material, ProgramFor(variant), variant);
    // The depth that the colour is tested against comes from the same program, so that the two agree exactly.
    if (depthFirst) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Clockwise triangles face front, and mirroring reverses that. Without the switch, culling
    // would remove the wrong side.
    glFrontFace(piece.isMirrored ? GL_CCW : GL_CW);

    // OpenGL ES 3.0 cannot begin at an instance other than the first, so the attributes are moved instead.
    glBindVertexArray(copy.layout);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (GLuint row = 0; row < 3; ++row) {
        // An instance is three rows of 16 bytes, so row 1 of instance 5 starts at 5 * 48 + 16 =
        // 256.
        SetAttribute(MeshStore::INSTANCE_LOCATION + row, 4, GL_FLOAT, sizeof(glm::mat3x4),
                     firstInstance * sizeof(glm::mat3x4) + row * sizeof(Vector4));
    }
    const Mesh::Part& part = piece.mesh->parts[piece.part];
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(part.indexCount), GL_UNSIGNED_INT,
                            BufferOffset(part.firstIndex * sizeof(uint32_t)), GLsizei(instanceCount));
    _stats.CountDraw(int(part.indexCount / 3 * instanceCount));
}

// Switches off what cannot affect the result, so that fewer programs are needed. In a depth pass,
// for example, a texture counts only if it cuts holes, and light, gloss, shadows and lamps are all
// left out.
MeshPainter::Variant MeshPainter::VariantFor(const MeshPiece& piece, const MeshPass& pass, int influences) {
    const Material& material = *piece.material;
    const bool cutout = material.EffectiveBlending() == Blending::Cutout;
    const bool lit = material.lit && !pass.depthOnly;
    return {
        .depthOnly = pass.depthOnly,
        .textured = material.texture && (cutout || !pass.depthOnly),
        .cutout = cutout,
        .lit = lit,
        .glossy = lit && material.gloss > 0,
        .influences = influences,
        .shadowTaps = lit && piece.receivesShadows ? pass.shadowTaps : 0,
        // In steps of four: each new variant costs a pause to compile.
        .lamps = lit ? (pass.lampCount + 3) / 4 * 4 : 0,
    };
}

// The definitions stand before the common code, which can therefore depend on them. A new program
// is built in place in the map, since it cannot be copied.
Program& MeshPainter::ProgramFor(const Variant& variant) {
    if (Program* known = Find(_programs, variant))
        return *known;
    const std::string prelude =
        fmt::format("#define DEPTH_ONLY {:d}\n#define TEXTURED {:d}\n#define CUTOUT {:d}\n#define LIT {:d}\n"
                    "#define GLOSSY {:d}\n#define INFLUENCES {}\n#define SHADOW_TAPS {}\n#define LAMPS {}\n{}",
                    variant.depthOnly, variant.textured, variant.cutout, variant.lit, variant.glossy,
                    variant.influences, variant.shadowTaps, variant.lamps, Shaders::COMMON);
    return _programs.try_emplace(variant, prelude, Shaders::MESH_VERTEX, Shaders::MESH_FRAGMENT).first->second;
}

void MeshPainter::ApplyMaterial(const Material& material, Program& program, const Variant& variant) {
    const Blending blending = material.EffectiveBlending();
    program.Use();
    program.Set("tint", ToLinearVector(material.color));
    program.Set("emission", ToLinearVector(material.emission));
    program.Set("tiling", Vector4(material.tiling, material.offset));
    program.Set("gloss", Math::Clamp01(material.gloss));
    program.Set("alphaCutoff", material.alphaCutoff);
    // The first number is 1 for a material that is not transparent, the second 0 for an additive
    // one.
    program.Set("blending", Vector4(!material.IsTransparent(), blending != Blending::Additive, 0, 0));
    // `VariantFor` sets `textured` only when there is a texture, so the pointer is not null here.
    if (variant.textured)
        BindTexture(TextureUnit::Picture, _textures.ForSurface(*material.texture));

    // All three states are set both ways each time, because earlier drawing may have left them
    // otherwise. `FlatBatch`, for one, leaves culling and depth writes off.
    SetCapability(GL_CULL_FACE, !material.doubleSided);
    SetCapability(GL_BLEND, material.IsTransparent());
    glDepthMask(material.WritesDepth());
}

} // namespace Orvane::Engine::Platform
