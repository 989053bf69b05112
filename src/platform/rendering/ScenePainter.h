#pragma once

#include "platform/rendering/FlatBatch.h"
#include "platform/rendering/Frustum.h"
#include "platform/rendering/MeshPainter.h"
#include "platform/rendering/ShadowMap.h"

namespace Orvane::Engine::Platform {

class Lighting;

/// Draws the world as a camera sees it: shadows, what is solid, the sky, and what is transparent from back to front,
/// sheets after what they may hide, and then what lies wholly in front of them.
class ScenePainter {
public:
    ScenePainter(TextureStore& textures, Program& flatProgram, FrameStats& stats);

    /// Takes stock of what there is to draw, for all cameras.
    void BeginFrame(std::span<const DrawList* const> canvases);
    void Draw(const Camera& camera, GLuint framebuffer, Vector2Int framebufferSize);

private:
    struct Candidate {
        Drawable* drawable = nullptr;
        Bounds bounds;
    };

    /// A mesh piece, another drawable or a canvas that must be blended in its turn.
    struct Layer {
        int drawOrder = 0;
        int sortingOrder = 0;
        float depth = 0;
        /// How far its box reaches from the camera, or its depth where it has none.
        float farthest = 0;
        /// Settles ties the same way in every frame.
        uint64_t sequence = 0;
        std::variant<MeshPiece, const Drawable*, const DrawList*> what;
        /// A mesh piece that lays its depth before its colour.
        bool isSheet = false;
        /// Wholly nearer than every sheet, and drawn after them.
        bool isInFrontOfSheets = false;
    };

    /// Where the sun's light goes, and what the camera sees: a caster whose shadow cannot fall into the view is left
    /// out.
    struct ShadowView {
        Vector3 lightDirection;
        Frustum view;
    };

    /// What lies in a frustum and is seen, or casts a shadow, with its skins posed.
    std::vector<Candidate> Cull(const Camera& camera, const Frustum& frustum, const ShadowView* shadows = nullptr);
    /// Returns how many taps the shadow wants, or 0 when there is none.
    int DrawShadows(const Camera& camera, Lighting& lighting);
    void Sort(const Camera& camera, const Frustum& frustum);
    void AddCanvasLayers(const Camera& camera);
    void DrawSky();
    void DrawLayers(const Camera& camera, const Matrix4& worldToClip, const MeshPass& pass);
    void SetView(const ViewUniforms& uniforms);

    FrameStats& _stats;
    Program& _flatProgram;
    Program _skyProgram;
    GlVertexArray _noVertices;
    GlBuffer _viewBuffer;
    MeshPainter _meshes;
    FlatBatch _flat;
    std::optional<ShadowMap> _shadowMap;

    std::vector<Candidate> _candidates;
    std::span<const DrawList* const> _canvases;
    std::vector<MeshPiece> _solid;
    std::vector<Layer> _layers;
};

} // namespace Orvane::Engine::Platform
