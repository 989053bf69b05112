/*
 * Prepares texture pixels for upload, on the processor. PixelsOf takes them from memory, from the
 * file or from a placeholder, so the result may differ in size from the texture and callers must
 * go by the image. Premultiplied has to come before Halved, or the colour of clear pixels would
 * bleed into the average.
 */
#include "platform/rendering/Pictures.h"

#include "engine/base/Log.h"
#include "platform/ImageFiles.h"

namespace Orvane::Engine::Platform {

namespace {

Image Placeholder(const Texture& texture) {
    static std::unordered_set<Ref<const Texture>> reported;
    if (reported.insert(&texture).second)
        Log::Warning("Renderer", "The texture \"{}\" has no picture that can be shown", texture.AssetName());

    Image image = Image::Filled(32, 32, Color::MAGENTA);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if ((x / 8 + y / 8) % 2)
                image.At(x, y) = ToPixel(Color::BLACK);
        }
    }
    return image;
}

} // namespace

Image PixelsOf(const Texture& texture, int preferredSide) {
    if (!texture.GetImage().pixels.empty())
        return texture.GetImage();
    // For a preferred side of 128, a side of 40 gives 2, one of 100 gives 1.28 and one of 256
    // gives 1. The 1 in the maximum prevents division by zero.
    const float fitting = float(preferredSide) / float(std::max({texture.Width(), texture.Height(), 1}));
    std::optional<Image> decoded = DecodeImage(texture.File(), std::clamp(fitting, 1.0f, 2.0f));
    return decoded ? std::move(*decoded) : Placeholder(texture);
}

Image Premultiplied(Image image) {
    // Adding 127 rounds to the nearest: 200 at alpha 128 becomes 100.
    for (Pixel& pixel : image.pixels)
        pixel = Pixel((glm::ivec3(pixel) * int(pixel.a) + 127) / 255, pixel.a);
    return image;
}

Image Halved(const Image& image) {
    Image half = Image::Filled(std::max(image.width / 2, 1), std::max(image.height / 2, 1), Color::CLEAR);
    // Clamping matters for a side of one pixel, which is averaged with itself. From a side of 5,
    // the last line is dropped.
    const auto at = [&](int x, int y) {
        return glm::ivec4(image.At(std::min(x, image.width - 1), std::min(y, image.height - 1)));
    };
    for (int y = 0; y < half.height * 2; y += 2) {
        for (int x = 0; x < half.width * 2; x += 2)
            half.At(x / 2, y / 2) = Pixel((at(x, y) + at(x + 1, y) + at(x, y + 1) + at(x + 1, y + 1) + 2) / 4);
    }
    return half;
}

Image Padded(const Image& image, int margin, Vector2Int size) {
    Image padded = Image::Filled(size.x, size.y, Color::CLEAR);
    for (int y = 0; y < size.y; ++y) {
        const int row = std::clamp(y - margin, 0, image.height - 1);
        for (int x = 0; x < size.x; ++x)
            padded.At(x, y) = image.At(std::clamp(x - margin, 0, image.width - 1), row);
    }
    return padded;
}

} // namespace Orvane::Engine::Platform
