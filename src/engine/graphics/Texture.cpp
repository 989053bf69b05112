/*
 * Holds a picture either as undecoded file bytes or as pixels. SetFile, SetImage and SetSize go
 * through Resize, which drops the old picture and raises the version, so new contents must be
 * stored after that call.
 */
#include "engine/graphics/Texture.h"

#include "engine/scene/Assets.h"

namespace Orvane::Engine {

void Texture::Describe(TypeBuilder<Texture>& type) {
    type.Field("source", &Texture::_source);
    type.Field("filter", &Texture::filter);
    type.Field("wrap", &Texture::wrap);
    type.Field("border", &Texture::border);
    type.Field("pivot", &Texture::pivot);
    type.Field("pixelsPerUnit", &Texture::pixelsPerUnit);
}

// The header is read before anything is touched, so a refused file leaves the old picture and
// version in place.
bool Texture::SetFile(std::string bytes) {
    const std::optional<ImageHeader> header = ImageHeader::Read(bytes);
    if (!header)
        return false;
    Resize(header->size);
    _file = std::move(bytes);
    return true;
}

void Texture::SetImage(Image image) {
    assert(image.pixels.size() == size_t(image.width) * image.height);
    Resize({image.width, image.height});
    _image = std::move(image);
}

// A file that can't be read counts as empty bytes and so ends in the same error. Without a source
// nothing is loaded.
void Texture::OnLoaded() {
    if (!_source.empty() && !SetFile(Assets::ReadFile(_source).value_or("")))
        throw LoadError(fmt::format("{}: \"{}\" is not a PNG, JPEG or SVG image", AssetName(), _source));
}

// The version rises even when the size stays the same, since the contents are gone either way.
void Texture::Resize(Vector2Int size) {
    _size = size;
    _file.clear();
    _image = {};
    ++_version;
}

void RenderTexture::Describe(TypeBuilder<RenderTexture>& type) {
    type.Field("size", &RenderTexture::_designedSize);
    type.Field("filter", &RenderTexture::filter);
}

void RenderTexture::SetSize(int width, int height) {
    Resize(glm::clamp(Vector2Int(width, height), 1, Image::MAX_SIDE));
}

} // namespace Orvane::Engine
