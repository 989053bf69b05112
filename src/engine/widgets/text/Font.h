#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Orvane::Engine {

/// A typeface. Every measure is in ems, so one font serves all sizes.
class Font {
public:
    /// One glyph of a shaped run.
    struct Glyph {
        uint32_t id = 0;
        /// The byte of the text at which the glyph's characters begin.
        uint32_t cluster = 0;
        float advance = 0;
        float offsetX = 0;
        float offsetY = 0;
    };

    /// A glyph as distances to its outline, top row first: 128 on the outline, more inside.
    struct DistanceField {
        int width = 0;
        int height = 0;
        /// From the pen to the field's top left corner, in its pixels.
        int left = 0;
        int top = 0;
        std::vector<uint8_t> distances;
    };

    static constexpr int FIELD_PIXELS_PER_EM = 48;
    /// How many pixels from the outline a distance field reaches 0 or 255.
    static constexpr int FIELD_SPREAD = 8;

    /// The installed font whose file is called `name` ("Inter-Bold"). An empty name gives the default font, and so
    /// does an unknown one, which is logged once. Null only on a machine that lacks even the default.
    static const Font* Find(std::string_view name);

    explicit Font(const std::filesystem::path& file);
    ~Font();

    /// This font if it has the character, else the fallback font if that does, else this font.
    const Font& Covering(char32_t character) const;

    float CapitalHeight() const { return _capitalHeight; }

    /// Shapes the bytes [begin, end) of valid UTF-8, left to right.
    std::vector<Glyph> Shape(std::string_view text, size_t begin, size_t end) const;
    DistanceField Rasterize(uint32_t glyph) const;

private:
    struct Face;

    bool Has(char32_t character) const;

    std::unique_ptr<Face> _face;
    float _capitalHeight = 0;
};

} // namespace Orvane::Engine
