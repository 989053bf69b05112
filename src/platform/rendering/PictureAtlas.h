#pragma once

#include "engine/graphics/Texture.h"
#include "platform/gl/GlObject.h"

namespace Orvane::Engine::Platform {

/// One large texture that holds small pictures side by side, so that a window full of icons is one draw call.
class PictureAtlas {
public:
    PictureAtlas();

    GLuint Name() const { return _texture; }

    /// Where the picture lies, in texture coordinates. Nothing for one that is too large or finds no room.
    std::optional<Rect> Place(const Texture& picture);

    /// Starts again from empty if it is full mostly of what is no longer shown, which voids every place given out.
    /// Returns whether it did.
    bool BeginFrame();

private:
    struct Entry {
        uint32_t version = 0;
        std::optional<Rect> place;
        int64_t usedFrame = 0;
    };

    /// A row of pictures of about one height.
    struct Shelf {
        int top = 0;
        int height = 0;
        int filled = 0;
    };

    std::optional<Rect> Add(const Image& image);
    std::optional<Vector2Int> Allocate(Vector2Int size);

    GlTexture _texture;
    std::unordered_map<Ref<const Texture>, Entry> _entries;
    std::vector<Shelf> _shelves;
    int64_t _frame = 0;
    bool _hasOverflowed = false;
};

} // namespace Orvane::Engine::Platform
