/*
 * Packs small pictures into one texture, on shelves that are stacked from row 0 and filled from
 * column 0. Place looks a picture up, and on first sight has Add pad it, find room through
 * Allocate and upload every level. Room is never freed singly: BeginFrame forgets all entries and
 * shelves at once, so places from before a restart must not be used.
 */
#include "platform/rendering/PictureAtlas.h"

#include "platform/gl/GlHelpers.h"
#include "platform/rendering/Pictures.h"

namespace Orvane::Engine::Platform {

namespace {

constexpr int ATLAS_SIDE = 2048;
constexpr int ATLAS_LEVELS = 3;
/// One texel of the smallest level. Pictures are aligned to it and padded by it, so no level mixes neighbours.
constexpr int ATLAS_GRID = 1 << (ATLAS_LEVELS - 1);
constexpr int LARGEST_IN_ATLAS = 256;
constexpr int PREFERRED_IN_ATLAS = 128;

} // namespace

PictureAtlas::PictureAtlas() {
    BindTexture(TextureUnit::Picture, _texture);
    glTexStorage2D(GL_TEXTURE_2D, ATLAS_LEVELS, GL_RGBA8, ATLAS_SIDE, ATLAS_SIDE);
    SetSampling(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_CLAMP_TO_EDGE);
}

std::optional<Rect> PictureAtlas::Place(const Texture& picture) {
    if (std::max(picture.Width(), picture.Height()) > LARGEST_IN_ATLAS || picture.filter == TextureFilter::Point)
        return std::nullopt;

    // A refusal is remembered too, so a picture without room is not decoded again each time it is
    // asked for.
    const auto [found, isNew] = _entries.try_emplace(&picture);
    Entry& entry = found->second;
    if (isNew)
        entry = {picture.Version(), Add(Premultiplied(PixelsOf(picture, PREFERRED_IN_ATLAS)))};
    entry.usedFrame = _frame;
    // A picture that has changed once will change again, and would soon use up the room.
    return entry.version == picture.Version() ? entry.place : std::nullopt;
}

bool PictureAtlas::BeginFrame() {
    // _frame has not advanced yet, so idle means not asked for in the frame just ended.
    const auto isIdle = [this](const auto& pair) { return pair.second.usedFrame < _frame; };
    // The flag is cleared either way. Of 10 entries, 6 idle ones bring a restart and 5 do not.
    const bool restarts =
        std::exchange(_hasOverflowed, false) && size_t(std::ranges::count_if(_entries, isIdle)) * 2 > _entries.size();
    if (restarts) {
        _entries.clear();
        _shelves.clear();
    }
    ++_frame;
    return restarts;
}

std::optional<Rect> PictureAtlas::Add(const Image& image) {
    const Vector2Int size(image.width, image.height);
    // Rounds up to the grid with at least one cell of margin on each side: 30 texels become 40, as
    // 4 + 30 + 6.
    const Vector2Int paddedSize = (size + 3 * ATLAS_GRID - 1) / ATLAS_GRID * ATLAS_GRID;
    const std::optional<Vector2Int> corner = Allocate(paddedSize);
    if (!corner) {
        _hasOverflowed = true;
        return std::nullopt;
    }

    BindTexture(TextureUnit::Picture, _texture);
    Image padded = Padded(image, ATLAS_GRID, paddedSize);
    for (int level = 0; level < ATLAS_LEVELS; ++level, padded = Halved(padded)) {
        glTexSubImage2D(GL_TEXTURE_2D, level, corner->x >> level, corner->y >> level, padded.width, padded.height,
                        GL_RGBA, GL_UNSIGNED_BYTE, padded.pixels.data());
    }
    // The place leaves out the margin.
    const Vector2 start(*corner + ATLAS_GRID);
    return Rect::FromMinMax(start / float(ATLAS_SIDE), (start + Vector2(size)) / float(ATLAS_SIDE));
}

std::optional<Vector2Int> PictureAtlas::Allocate(Vector2Int size) {
    // A shelf takes only what fills more than two thirds of its height, to limit waste: one of 60
    // takes 44 but not 40.
    auto shelf = std::ranges::find_if(_shelves, [&](const Shelf& candidate) {
        return size.y <= candidate.height && size.y * 3 > candidate.height * 2 &&
               candidate.filled + size.x <= ATLAS_SIDE;
    });
    if (shelf == _shelves.end()) {
        const int top = _shelves.empty() ? 0 : _shelves.back().top + _shelves.back().height;
        if (top + size.y > ATLAS_SIDE)
            return std::nullopt;
        shelf = _shelves.insert(shelf, {top, size.y});
    }
    return Vector2Int(std::exchange(shelf->filled, shelf->filled + size.x), shelf->top);
}

} // namespace Orvane::Engine::Platform
