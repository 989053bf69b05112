#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace Orvane::Engine {

class Font;

/// The one atlas of all text: a distance field for each glyph in use, one byte a pixel, top row first.
class GlyphSheet {
public:
    static constexpr int SIZE = 2048;

    /// Where a glyph lies on the sheet, and where that patch goes relative to the pen, in ems.
    struct Patch {
        glm::vec2 uvBottomLeft;
        glm::vec2 uvTopRight;
        glm::vec2 bottomLeft;
        glm::vec2 topRight;
    };

    static GlyphSheet& Shared();

    /// Adds the glyph when it is new. Null for a glyph that draws nothing. A full sheet starts again from empty.
    const Patch* Find(const Font& font, uint32_t glyph);

    /// `SIZE` rows of `SIZE` bytes, to be filtered linearly. Only the first `RowsInUse()` need uploading.
    std::span<const uint8_t> Pixels() const { return _pixels; }
    int RowsInUse() const { return _shelfTop + _shelfHeight; }
    /// Changes whenever the pixels do.
    uint64_t Version() const { return _version; }
    /// How often the sheet has started again, which voids every patch handed out before.
    uint64_t Restarts() const { return _restarts; }

private:
    Patch Add(const Font& font, uint32_t glyph);
    glm::ivec2 Allocate(int width, int height);

    std::vector<uint8_t> _pixels = std::vector<uint8_t>(SIZE * SIZE);
    std::map<std::pair<const Font*, uint32_t>, Patch> _patches;
    int _shelfTop = 0;
    int _shelfHeight = 0;
    int _shelfWidth = 0;
    uint64_t _version = 1;
    uint64_t _restarts = 0;
};

} // namespace Orvane::Engine
