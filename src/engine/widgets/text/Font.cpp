/*
 * Finds installed fonts by file name, shapes text with HarfBuzz and draws glyphs as distance
 * fields with FreeType. A font opens its file once for each library, and the glyph indices from
 * Shape are what Rasterize expects. Shape measures in ems, so its results hold at any text size,
 * while fields are drawn at one fixed resolution. Opened fonts stay in a static map, so pointers
 * to them remain valid until the program ends.
 */
#include "engine/widgets/text/Font.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb-ot.h>
#include <hb.h>

#include <map>

namespace Orvane::Engine {
namespace {

constexpr std::string_view DEFAULT_FONT = "Inter-Medium";
constexpr std::string_view FALLBACK_FONT = "DejaVuSans";

// Opened on first use and shared by all fonts. Nothing here closes it, so fonts that are destroyed
// with their static map at exit can still release their faces. The spread is set on the renderer
// that makes distance fields from bitmaps, the one that Rasterize ends up in.
FT_Library FreeType() {
    static const FT_Library library = [] {
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        const FT_Int spread = Font::FIELD_SPREAD;
        FT_Property_Set(opened, "bsdf", "spread", &spread);
        return opened;
    }();
    return library;
}

std::map<std::string, std::filesystem::path, std::less<>> ListInstalledFonts() {
    std::map<std::string, std::filesystem::path, std::less<>> files;
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts", "/system/fonts"}) {
        std::error_code error;
        // Errors go into the code instead of being thrown: a missing folder is passed over, and a
        // failure on the way ends the walk through that folder only.
        for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            const auto& path = entry->path();
            // A name that is already there is kept, so earlier folders take precedence when two
            // files share a stem.
            if (path.extension() == ".otf" || path.extension() == ".ttf")
                files.emplace(path.stem().string(), path);
        }
    }
    return files;
}

const Font* OpenInstalledFont(std::string_view name, bool required) {
    static const auto files = ListInstalledFonts();
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    if (const auto known = fonts.find(name); known != fonts.end())
        return known->second.get();

    // The entry is made even if no file is found. Later requests then end at the lookup above,
    // with null and without another warning.
    auto& font = fonts[std::string(name)];
    if (const auto file = files.find(name); file != files.end())
        font = std::make_unique<Font>(file->second);
    else if (required)
        Log::Warning("Font", "The font {} is not installed", name);
    return font.get();
}

} // namespace

struct Font::Face {
    // Stays null if FreeType cannot open the file; Rasterize then returns an empty field.
    FT_Face outlines = nullptr;
    hb_font_t* shaper = nullptr;
    // With 1000 units to the em this is 0.001, and an advance of 600 units becomes 0.6 em.
    float emsPerUnit = 0;
};

// Tries the name, then the default font, then the fallback. The result is null if none of them is
// installed, so callers have to check it.
const Font* Font::Find(std::string_view name) {
    if (const Font* font = name.empty() ? nullptr : OpenInstalledFont(name, true))
        return font;
    const Font* font = OpenInstalledFont(DEFAULT_FONT, true);
    return font ? font : OpenInstalledFont(FALLBACK_FONT, false);
}

Font::Font(const std::filesystem::path& file) : _face(std::make_unique<Face>()) {
    if (FT_New_Face(FreeType(), file.c_str(), 0, &_face->outlines) == 0)
        FT_Set_Pixel_Sizes(_face->outlines, 0, FIELD_PIXELS_PER_EM);

    hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    // A new HarfBuzz font is scaled to its units per em, so positions come out in font units and
    // one factor turns them into ems.
    _face->shaper = hb_font_create(face);
    _face->emsPerUnit = 1.0f / static_cast<float>(hb_face_get_upem(face));
    // The font holds a reference to the face, and the face one to the blob, so these calls only
    // give up the local ones.
    hb_face_destroy(face);
    hb_blob_destroy(blob);

    hb_position_t capitalHeight = 0;
    // If the font does not state a capital height, HarfBuzz supplies an estimate.
    hb_ot_metrics_get_position_with_fallback(_face->shaper, HB_OT_METRICS_TAG_CAP_HEIGHT, &capitalHeight);
    _capitalHeight = static_cast<float>(capitalHeight) * _face->emsPerUnit;
}

Font::~Font() {
    hb_font_destroy(_face->shaper);
    FT_Done_Face(_face->outlines);
}

bool Font::Has(char32_t character) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(_face->shaper, character, &glyph);
}

const Font& Font::Covering(char32_t character) const {
    // ASCII stays with this font without a lookup, even if a glyph is missing. Other characters
    // move to the fallback only if it has them, so there is always a font to return.
    if (character < 0x80 || Has(character))
        return *this;
    const Font* fallback = OpenInstalledFont(FALLBACK_FONT, false);
    return fallback && fallback->Has(character) ? *fallback : *this;
}

std::vector<Font::Glyph> Font::Shape(std::string_view text, size_t begin, size_t end) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), &hb_buffer_destroy);
    // The whole text is passed along with the range, so that HarfBuzz sees the characters around
    // it. Clusters are therefore byte offsets from the start of the text, not from `begin`.
    hb_buffer_add_utf8(buffer.get(), text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                       static_cast<int>(end - begin));
    // Set before guessing, which fills in only what is still unset, here the script and the
    // language.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());

    // Lining figures of equal height, and no ligatures: a caret must be able to stand between any two letters.
    static constexpr hb_feature_t FEATURES[] = {
        {HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(_face->shaper, buffer.get(), FEATURES, std::size(FEATURES));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const auto ems = [&](hb_position_t units) { return static_cast<float>(units) * _face->emsPerUnit; };
    std::vector<Glyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index and no longer a character.
        glyphs[i] = {infos[i].codepoint, infos[i].cluster, ems(positions[i].x_advance), ems(positions[i].x_offset),
                     ems(positions[i].y_offset)};
    }
    return glyphs;
}

Font::DistanceField Font::Rasterize(uint32_t glyph) const {
    // The first render makes an ordinary bitmap and the second turns it into distances. A glyph
    // without pixels, such as a space, returns before that with an empty field.
    const FT_Face face = _face->outlines;
    // Going through a bitmap is faster than measuring the outline, and is not confused by overlapping contours.
    if (!face || FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0 ||
        face->glyph->bitmap.width == 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0)
        return {};

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    DistanceField field{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), face->glyph->bitmap_left,
                        face->glyph->bitmap_top};
    for (int row = 0; row < field.height; ++row) {
        // Rows in the bitmap may be padded to a longer pitch, so they are copied one by one into a
        // tightly packed field. The copy is needed because the next glyph loaded into this face
        // reuses the bitmap.
        const uint8_t* source = bitmap.buffer + row * bitmap.pitch;
        field.distances.insert(field.distances.end(), source, source + field.width);
    }
    return field;
}

} // namespace Orvane::Engine
