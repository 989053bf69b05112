#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace Orvane::Engine {

class Texture;

/// A corner of a UI triangle. Triangles have either winding and are blended in order, in sRGB space.
struct UiVertex {
    /// In the space of the draw list.
    glm::vec2 position;
    /// 0 to 1 across the batch's texture or the glyph sheet; (0, 0) is the first pixel of the top row.
    glm::vec2 uv;
    /// sRGB, alpha not premultiplied.
    glm::u8vec4 color;
    /// Picks how the triangle is filled. `PICTURE`: the colour times the batch's texture. `SOLID`: the colour alone.
    /// Above 0: the colour, covering where the glyph sheet's value (0 to 1) exceeds this one.
    float edge = SOLID;

    static constexpr float PICTURE = 0;
    static constexpr float SOLID = -1;
};

/// Consecutive triangles that can be drawn with one call.
struct UiBatch {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    /// What `PICTURE` vertices show; null when the batch has none.
    const Texture* texture = nullptr;
    /// Nothing is drawn outside (left, bottom, right, top), in the space of the draw list.
    glm::vec4 clip = UNCLIPPED;

    static constexpr glm::vec4 UNCLIPPED{-1e9f, -1e9f, 1e9f, 1e9f};
};

/// The triangles of a canvas, back to front, kept from frame to frame.
struct DrawList {
    /// Names this list for as long as it lives, and is never used again.
    uint64_t id = 0;
    /// Changes whenever the vertices, the indices or the batches do.
    uint64_t version = 0;

    /// False for an overlay, which is drawn over every camera in screen pixels from the bottom left. True for a
    /// canvas in the world, which cameras draw unlit, after what is opaque, tested against depth and not writing it.
    bool inWorld = false;
    /// Where a list in the world stands, and the layer that decides which cameras see it. Not part of the version.
    glm::mat4 toWorld{1};
    int layer = 0;

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;
};

/// Brings layout and geometry up to date and gives every list to draw, in drawing order. The lists of one canvas in
/// the world are neighbours and share `toWorld`, so a stable sort by distance keeps them in order. The result holds
/// until the next frame is stepped.
std::span<const DrawList* const> CollectDrawLists();

} // namespace Orvane::Engine
