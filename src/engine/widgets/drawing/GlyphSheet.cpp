/*
 * Caches the distance fields of glyphs in one atlas. Find looks a glyph up by font and number; on
 * a miss, Add rasterizes it and copies it to the place that Allocate reserves on a horizontal
 * shelf. When the sheet is full it is emptied and the restart count rises, since earlier patches
 * no longer hold.
 */
#include "engine/widgets/drawing/GlyphSheet.h"

#include "engine/widgets/text/Font.h"

namespace Orvane::Engine {

GlyphSheet& GlyphSheet::Shared() {
    static GlyphSheet sheet;
    return sheet;
}

const GlyphSheet::Patch* GlyphSheet::Find(const Font& font, uint32_t glyph) {
    auto found = _patches.find({&font, glyph});
    if (found == _patches.end()) {
        const Patch patch = Add(font, glyph);
        // Inserted only after Add, because Allocate may clear the map on the way.
        found = _patches.emplace(std::pair(&font, glyph), patch).first;
    }
    const Patch& patch = found->second;
    // A glyph without pixels is cached as a patch with equal corners, so it is not rasterized
    // again.
    return patch.bottomLeft == patch.topRight ? nullptr : &patch;
}

GlyphSheet::Patch GlyphSheet::Add(const Font& font, uint32_t glyph) {
    const Font::DistanceField field = font.Rasterize(glyph);
    if (field.distances.empty())
        return {};

    const glm::ivec2 corner = Allocate(field.width, field.height);
    for (int row = 0; row < field.height; ++row)
        std::copy_n(&field.distances[row * field.width], field.width, &_pixels[(corner.y + row) * SIZE + corner.x]);
    ++_version;

    constexpr float UV_PER_PIXEL = 1.0f / SIZE;
    constexpr float EMS_PER_PIXEL = 1.0f / Font::FIELD_PIXELS_PER_EM;
    // Rows count downward but ems upward, so the bottom takes the larger v: 20 rows from row 100
    // end at 120 / 2048.
    return {
        .uvBottomLeft = glm::vec2(corner.x, corner.y + field.height) * UV_PER_PIXEL,
        .uvTopRight = glm::vec2(corner.x + field.width, corner.y) * UV_PER_PIXEL,
        .bottomLeft = glm::vec2(field.left, field.top - field.height) * EMS_PER_PIXEL,
        .topRight = glm::vec2(field.left + field.width, field.top) * EMS_PER_PIXEL,
    };
}

glm::ivec2 GlyphSheet::Allocate(int width, int height) {
    // The next shelf starts below the tallest glyph of this one.
    if (_shelfWidth + width > SIZE) {
        _shelfTop += _shelfHeight;
        _shelfWidth = _shelfHeight = 0;
    }
    if (_shelfTop + height > SIZE) {
        std::ranges::fill(_pixels, 0);
        // Cached patches must go with the pixels, or they would point at other glyphs.
        _patches.clear();
        _shelfTop = _shelfWidth = _shelfHeight = 0;
        ++_restarts;
    }
    const glm::ivec2 corner(_shelfWidth, _shelfTop);
    _shelfWidth += width;
    _shelfHeight = std::max(_shelfHeight, height);
    return corner;
}

} // namespace Orvane::Engine
