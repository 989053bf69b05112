/*
 * Decodes image bytes into the engine's Image and writes an Image out as PNG, both by way of SDL
 * surfaces in RGBA byte order. Decoding checks the header first, then loads, converts and copies
 * the pixels.
 */
#include "platform/ImageFiles.h"

#include <SDL_image.h>

namespace Orvane::Engine::Platform {

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Own(SDL_Surface* surface) {
    return {surface, SDL_FreeSurface};
}

Surface LoadSurface(std::string_view bytes, const ImageHeader& header, float svgScale) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!header.isScalable)
        return Own(IMG_Load_RW(stream, SDL_TRUE));
    // Adding a half before the cut to whole numbers rounds to the nearest: 25 pixels at scale 1.5
    // give 38.
    const Vector2Int size(Vector2(header.size) * svgScale + 0.5f);
    Surface surface = Own(IMG_LoadSizedSVG_RW(stream, size.x, size.y));
    // The SVG loader leaves the stream open, unlike the call above, which is told to close it.
    SDL_RWclose(stream);
    return surface;
}

} // namespace

std::optional<Image> DecodeImage(std::string_view bytes, float svgScale) {
    // The header's limits keep a download from claiming a size that exhausts memory.
    const std::optional<ImageHeader> header = ImageHeader::Read(bytes);
    if (!header)
        return std::nullopt;
    const Surface loaded = LoadSurface(bytes, *header, svgScale);
    const Surface rgba = Own(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba || rgba->w < 1 || rgba->h < 1)
        return std::nullopt;

    Image image = Image::Filled(rgba->w, rgba->h, Color::CLEAR);
    for (int y = 0; y < image.height; ++y) {
        // A surface's rows may be padded, so each row starts at a multiple of the pitch and is
        // copied singly.
        const auto* row = static_cast<const std::byte*>(rgba->pixels) + ptrdiff_t(y) * rgba->pitch;
        std::copy_n(reinterpret_cast<const Pixel*>(row), image.width, &image.At(0, y));
    }
    return image;
}

void SavePng(const Image& image, const std::filesystem::path& file) {
    // The surface borrows the image's pixels without copying them, and saving only reads them,
    // which is why the const can be cast away.
    const Surface surface =
        Own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(image.pixels.data()), image.width, image.height, 32,
                                               image.width * int(sizeof(Pixel)), SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error(fmt::format("Cannot write {}: {}", file.string(), SDL_GetError()));
}

} // namespace Orvane::Engine::Platform
