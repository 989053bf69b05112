#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"

namespace Orvane::Engine {

/// Red, green and blue in sRGB, and straight alpha.
using Pixel = glm::u8vec4;

Pixel ToPixel(Color color);

/// Pixels in memory, top row first.
struct Image {
    static constexpr int MAX_SIDE = 8192;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    static Image Filled(int width, int height, Color color);

    Pixel& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    Pixel At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

/// What the start of an image file says about it, which needs no decoder.
struct ImageHeader {
    Vector2Int size;
    /// An SVG, which can be drawn at any size.
    bool isScalable = false;

    /// Nothing unless the bytes begin as a PNG, JPEG or SVG of 1 to MAX_SIDE pixels a side.
    static std::optional<ImageHeader> Read(std::string_view bytes);
};

} // namespace Orvane::Engine
