#pragma once

#include "engine/widgets/drawing/DrawList.h"
#include "platform/FrameStats.h"
#include "platform/gl/Program.h"
#include "platform/rendering/TextureStore.h"

namespace Orvane::Engine::Platform {

/// Unlit, blended triangles in the order in which they are added: sprites, particles, lines and the UI.
/// A new draw call begins only where the texture changes.
class FlatBatch {
public:
    /// One corner of a quad.
    struct Corner {
        Vector3 position;
        Color color;
    };
    /// Bottom left, top left, top right, bottom right.
    using Quad = std::array<Corner, 4>;

    FlatBatch(TextureStore& textures, FrameStats& stats);

    void Clear();
    void AddSolid(const Quad& quad, bool additive);
    /// Without a sprite it shows a soft dot. `inset` trims that share of a texel from each edge.
    void AddSprite(const Quad& quad, const Sprite* sprite, bool additive, float inset = 0);
    void AddCanvas(const DrawList& list);

    /// It can be drawn again and again until it is changed.
    void Draw(Program& program, const Matrix4& toClip);

private:
    struct Vertex {
        Vector3 position;
        Vector2 uv;
        /// Premultiplied.
        Pixel color;
        /// As in UiVertex.
        float edge = UiVertex::SOLID;
        /// How far it is inside each side of its clipping rectangle.
        Vector4 margins{1};
    };

    struct Run {
        uint32_t firstIndex = 0;
        GLuint texture = 0;
    };

    void AddQuad(const Quad& quad, Rect uvs, float edge, bool additive);
    void AddCanvasBatch(const DrawList& list, const UiBatch& batch);
    void UseTexture(GLuint texture);

    TextureStore& _textures;
    FrameStats& _stats;
    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<Run> _runs{1};
    bool _isUploaded = false;
    GlVertexArray _layout;
    GlBuffer _vertexBuffer;
    GlBuffer _indexBuffer;
};

} // namespace Orvane::Engine::Platform
