#pragma once

#include <map>

#include "engine/graphics/Material.h"
#include "platform/FrameStats.h"
#include "platform/gl/Program.h"
#include "platform/rendering/BoneTable.h"
#include "platform/rendering/MeshStore.h"

namespace Orvane::Engine::Platform {

class TextureStore;

/// One part of one mesh, at one place.
struct MeshPiece {
    const Mesh* mesh = nullptr;
    uint32_t part = 0;
    const Material* material = nullptr;
    bool isSkinned = false;
    /// A negative scale turns its triangles inside out.
    bool isMirrored = false;
    bool receivesShadows = false;

    int drawOrder = 0;
    float depth = 0;
    /// What the vertex shader knows of this instance.
    glm::mat3x4 rows;

    /// Pieces that agree in this can share a draw call.
    auto BatchKey() const { return std::tie(mesh, part, material, isSkinned, isMirrored, receivesShadows); }
};

/// What a pass asks of the shaders.
struct MeshPass {
    bool depthOnly = false;
    /// How many look-ups make a shadow: 0, 1 or 4.
    int shadowTaps = 0;
    int lampCount = 0;
};

/// Draws meshes, each run of like pieces as the instances of one call.
class MeshPainter {
public:
    MeshPainter(TextureStore& textures, FrameStats& stats);

    void BeginFrame();
    /// Poses a skinned view. That can move what hangs from its bones, so it comes before any Collect.
    void Pose(Drawable& drawable);
    /// Adds a piece for each part of a mesh view or a skinned one.
    void Collect(Drawable& drawable, float depth, std::vector<MeshPiece>& pieces);

    /// Orders solid pieces for the fewest calls and the least overdraw.
    static void SortForBatching(std::vector<MeshPiece>& pieces);
    /// Drops what casts no shadow, and the differences that a shadow does not show.
    void ReduceToCasters(std::vector<MeshPiece>& pieces) const;
    void Draw(std::span<const MeshPiece> pieces, const MeshPass& pass);

private:
    /// The switches of the mesh shader.
    struct Variant {
        bool depthOnly = false;
        bool textured = false;
        bool cutout = false;
        bool lit = false;
        bool glossy = false;
        int influences = 0;
        int shadowTaps = 0;
        int lamps = 0;

        auto operator<=>(const Variant&) const = default;
    };

    /// `depthFirst` lays only the depth of a blended piece, with colour writes already off.
    void DrawBatch(const MeshPiece& piece, const MeshPass& pass, size_t firstInstance, size_t instanceCount,
                   bool depthFirst = false);
    static Variant VariantFor(const MeshPiece& piece, const MeshPass& pass, int influences);
    Program& ProgramFor(const Variant& variant);
    void ApplyMaterial(const Material& material, Program& program, const Variant& variant);

    TextureStore& _textures;
    FrameStats& _stats;
    MeshStore _meshes;
    BoneTable _bones;
    std::map<Variant, Program> _programs;
    std::unique_ptr<Material> _plainMaterial = Construct<Material>();
    std::vector<glm::mat3x4> _instances;
    GlBuffer _instanceBuffer;
};

} // namespace Orvane::Engine::Platform
