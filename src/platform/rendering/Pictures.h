#pragma once

#include "engine/graphics/Texture.h"

namespace Orvane::Engine::Platform {

/// A texture's pixels; those of an SVG drawn finer than its own size, as far as `preferredSide` allows.
/// A texture that has none, or a damaged file, gives a chequered placeholder and is logged once.
Image PixelsOf(const Texture& texture, int preferredSide);

Image Premultiplied(Image image);
Image Halved(const Image& image);
/// Repeats the edges outward: by `margin` at the left and top, and up to `size` at the right and bottom.
Image Padded(const Image& image, int margin, Vector2Int size);

} // namespace Orvane::Engine::Platform
