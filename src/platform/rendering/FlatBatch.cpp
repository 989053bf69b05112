/*
 * Collects blended triangles on the CPU and draws them in the order of adding. Quads and canvases
 * append to one vertex and one index list, while a list of runs notes where the texture changes.
 * `Draw` uploads the lists if they have changed and issues one call per run. Solid shapes need no
 * texture, so they join whatever run is open.
 */
#include "platform/rendering/FlatBatch.h"

#include "platform/gl/GlHelpers.h"

namespace Orvane::Engine::Platform {

namespace {

/// A premultiplied colour without alpha hides nothing, so additive and ordinary blending can share a draw call.
Pixel Premultiply(Pixel color, bool additive) {
    // Adding 127 rounds to the nearest whole number: 255 at alpha 128 gives 32767 / 255 = 128.
    return Pixel((glm::ivec3(color) * int(color.a) + 127) / 255, additive ? 0 : color.a);
}

// Tells whether a vertex samples beyond the picture's own 0 to 1 range. The tolerance keeps a
// coordinate such as 1.0001, off by mere rounding, from counting.
bool LeavesItsPicture(const UiVertex& vertex) {
    constexpr float ROUNDING = 1e-3f;
    return vertex.edge == UiVertex::PICTURE &&
           (std::min(vertex.uv.x, vertex.uv.y) < -ROUNDING || std::max(vertex.uv.x, vertex.uv.y) > 1 + ROUNDING);
}

} // namespace

FlatBatch::FlatBatch(TextureStore& textures, FrameStats& stats) : _textures(textures), _stats(stats) {
    glBindVertexArray(_layout);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    SetAttribute(0, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, position));
    SetAttribute(1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, uv));
    SetFractionAttribute(2, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
    SetAttribute(3, 1, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, edge));
    SetAttribute(4, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, margins));
}

void FlatBatch::Clear() {
    _vertices.clear();
    _indices.clear();
    // One empty run has to remain, because `UseTexture` looks at the last one. Its texture 0 means
    // that none has been chosen yet.
    _runs.assign(1, {});
    _isUploaded = false;
}

void FlatBatch::AddSolid(const Quad& quad, bool additive) {
    AddQuad(quad, {}, UiVertex::SOLID, additive);
}

void FlatBatch::AddSprite(const Quad& quad, const Sprite* sprite, bool additive, float inset) {
    const bool hasPicture = sprite && sprite->texture;
    const auto [texture, area] = hasPicture ? _textures.ForPicture(*sprite->texture, false) : _textures.SoftDot();
    // In shares of the sprite: half a texel of a sprite 16 wide is 0.03125. The lower limit of 1
    // avoids a division by zero.
    const Vector2 margin = hasPicture ? inset / glm::max(sprite->Size(), 1.0f) : Vector2();
    const Vector2 bottomLeft = hasPicture ? sprite->UvAt(margin) : Vector2(0, 1);
    const Vector2 topRight = hasPicture ? sprite->UvAt(1.0f - margin) : Vector2(1, 0);
    UseTexture(texture);
    AddQuad(quad, Rect::FromMinMax(area.Min() + bottomLeft * area.Size(), area.Min() + topRight * area.Size()),
            UiVertex::PICTURE, additive);
}

void FlatBatch::AddCanvas(const DrawList& list) {
    for (const UiBatch& batch : list.batches) {
        // An empty batch has no lowest and highest index to find, so it must not get through.
        if (batch.indexCount > 0)
            AddCanvasBatch(list, batch);
    }
}

void FlatBatch::Draw(Program& program, const Matrix4& toClip) {
    if (_indices.empty())
        return;
    // Bound before the upload, because the binding of an index buffer belongs to the vertex array
    // that is current.
    glBindVertexArray(_layout);
    if (!std::exchange(_isUploaded, true)) {
        FillBuffer(GL_ARRAY_BUFFER, _vertexBuffer, _vertices, GL_STREAM_DRAW);
        FillBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer, _indices, GL_STREAM_DRAW);
    }
    program.Use();
    program.Set("toClip", toClip);
    _textures.BindGlyphs();
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);

    for (size_t i = 0; i < _runs.size(); ++i) {
        const Run& run = _runs[i];
        // A run ends where the next begins. With runs starting at 0 and 12 and 18 indices in all,
        // the calls draw 4 and 2 triangles.
        const size_t end = i + 1 < _runs.size() ? _runs[i + 1].firstIndex : _indices.size();
        const int count = int(end - run.firstIndex);
        BindTexture(TextureUnit::Picture, run.texture);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, BufferOffset(run.firstIndex * sizeof(uint32_t)));
        _stats.CountDraw(count / 3);
    }
}

void FlatBatch::AddQuad(const Quad& quad, Rect uvs, float edge, bool additive) {
    const auto first = uint32_t(_vertices.size());
    const Vector2 min = uvs.Min(), max = uvs.Max();
    const Vector2 corners[] = {min, {min.x, max.y}, max, {max.x, min.y}};
    for (size_t i = 0; i < quad.size(); ++i)
        _vertices.push_back({quad[i].position, corners[i], Premultiply(ToPixel(quad[i].color), additive), edge});
    _indices.insert(_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    _isUploaded = false;
}

// Copies the stretch of vertices between the lowest and highest index of the batch, and renumbers
// the indices to match. If the lowest is 40 and 100 vertices are already here, index 42 becomes
// 102.
void FlatBatch::AddCanvasBatch(const DrawList& list, const UiBatch& batch) {
    const auto indices = std::span(list.indices).subspan(batch.firstIndex, batch.indexCount);
    const auto [lowest, highest] = std::ranges::minmax(indices);
    const auto vertices = std::span(list.vertices).subspan(lowest, highest - lowest + 1);

    Rect area;
    if (batch.texture) {
        const auto placed = _textures.ForPicture(*batch.texture, std::ranges::any_of(vertices, LeavesItsPicture));
        UseTexture(placed.texture);
        area = placed.area;
    }
    // The indices go first, since they count from the size of `_vertices` before this batch is
    // added.
    for (const uint32_t index : indices)
        _indices.push_back(uint32_t(_vertices.size()) + index - lowest);
    for (const UiVertex& vertex : vertices) {
        const Vector3 position(vertex.position, 0);
        _vertices.push_back({
            .position = list.inWorld ? Math::TransformPoint(list.toWorld, position) : position,
            .uv = vertex.edge == UiVertex::PICTURE ? area.Min() + vertex.uv * area.Size() : vertex.uv,
            .color = Premultiply(vertex.color, false),
            .edge = vertex.edge,
            .margins = {vertex.position - Vector2(batch.clip), Vector2(batch.clip.z, batch.clip.w) - vertex.position},
        });
    }
    _isUploaded = false;
}

// Has to be called before the indices of a shape are added, as a new run starts at the current end
// of the list. The first texture is given to the open run, including any solid shapes already in
// it.
void FlatBatch::UseTexture(GLuint texture) {
    Run& last = _runs.back();
    if (last.texture == 0)
        last.texture = texture;
    else if (last.texture != texture)
        _runs.push_back({uint32_t(_indices.size()), texture});
}

} // namespace Orvane::Engine::Platform
