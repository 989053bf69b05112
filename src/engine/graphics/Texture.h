#pragma once

#include "engine/graphics/Image.h"
#include "engine/graphics/Sprite.h"

namespace Orvane::Engine {

enum class TextureFilter { Smooth, Point };
enum class TextureWrap { Repeat, Clamp, Mirror };

/// A picture. One from a file knows its size at once, but is decoded only by a platform that draws it.
/// It is also the sprite that shows all of it, so content can name an image file wherever either is wanted.
class Texture : public Sprite {
public:
    TextureFilter filter = TextureFilter::Smooth;
    TextureWrap wrap = TextureWrap::Repeat;

    Texture() { texture = this; }

    static void Describe(TypeBuilder<Texture>& type);

    int Width() const { return _size.x; }
    int Height() const { return _size.y; }

    /// Takes the bytes of a PNG, JPEG or SVG file. False, with nothing changed, for anything else.
    [[nodiscard]] bool SetFile(std::string bytes);
    void SetImage(Image image);

    /// At most one of these two holds anything.
    const std::string& File() const { return _file; }
    const Image& GetImage() const { return _image; }
    /// Changes whenever the picture does.
    uint32_t Version() const { return _version; }

protected:
    void OnLoaded() override;
    /// Drops the picture.
    void Resize(Vector2Int size);

private:
    /// For a texture written in content: the image file that it gives other settings.
    std::string _source;
    std::string _file;
    Image _image;
    Vector2Int _size;
    uint32_t _version = 0;
};

/// A texture that a camera draws into. It is clear until one has.
class RenderTexture : public Texture {
public:
    RenderTexture() { wrap = TextureWrap::Clamp; }

    static void Describe(TypeBuilder<RenderTexture>& type);

    /// Each side is clamped to 1..Image::MAX_SIDE.
    void SetSize(int width, int height);

protected:
    void OnLoaded() override { SetSize(_designedSize.x, _designedSize.y); }

private:
    Vector2Int _designedSize{256};
};

} // namespace Orvane::Engine
