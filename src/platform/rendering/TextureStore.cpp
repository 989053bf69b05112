/*
 * Turns textures into GL textures on demand and keeps them in two caches, one with straight alpha
 * for meshes and one premultiplied for pictures, so the same texture may have a copy in each. Both
 * kinds of request go through Obtain, which compares a recipe and hands back either the old copy
 * or an empty one that is bound and must be filled at once. Render textures live in the picture
 * cache whichever way they are asked for, so that drawing and sampling meet in one texture. Names
 * handed out hold only while Generation stays the same.
 */
#include "platform/rendering/TextureStore.h"

#include <GLES2/gl2ext.h>

#include "engine/graphics/Quality.h"
#include "engine/widgets/drawing/GlyphSheet.h"
#include "platform/gl/GlHelpers.h"
#include "platform/rendering/Pictures.h"

namespace Orvane::Engine::Platform {

namespace {

constexpr int PREFERRED_SVG_SIDE = 2048;

// Measures each pixel's centre from the middle of the image, with 1 at the middle of a side. Alpha
// is full up to 0.2, a half at 0.6 and 0 from 1 outward, so the corners are empty.
Image SoftDotImage() {
    constexpr int SIDE = 64;
    Image image = Image::Filled(SIDE, SIDE, Color::WHITE);
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) {
            const float outward = Math::Length((Vector2(x, y) + 0.5f) / (SIDE / 2.0f) - 1.0f);
            image.At(x, y) = ToPixel(Color::WHITE.WithAlpha(1 - glm::smoothstep(0.2f, 1.0f, outward)));
        }
    }
    return image;
}

// The limit may be asked for only where the extension exists; elsewhere the query is a GL error.
int MostAnisotropy() {
    const std::string_view extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool isOffered = extensions.find("GL_EXT_texture_filter_anisotropic") != extensions.npos;
    return isOffered ? GetInteger(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT) : 1;
}

GLenum WrapOf(const Texture& texture) {
    // Indexed by the value of `wrap`, so the entries must keep the order of its enumerators.
    constexpr GLenum WRAPS[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT};
    return WRAPS[size_t(texture.wrap)];
}

GLenum MagnifierOf(const Texture& texture) {
    return texture.filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
}

} // namespace

TextureStore::TextureStore()
    : _softDot(Construct<Texture>()), _largestSide(GetInteger(GL_MAX_TEXTURE_SIZE)), _mostAnisotropy(MostAnisotropy()) {
    _softDot->SetImage(SoftDotImage());
    BindTexture(TextureUnit::Glyphs, _glyphs);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, GlyphSheet::SIZE, GlyphSheet::SIZE);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
}

void TextureStore::BeginFrame() {
    // A key that has become empty means its texture is gone. Each copy erased raises the
    // generation, so holders of its name learn that it is stale.
    for (Copies* copies : {&_surfaces, &_pictures})
        _generation += std::erase_if(*copies, [](const auto& pair) { return !pair.first; });
    _generation += _atlas.BeginFrame();
}

GLuint TextureStore::ForSurface(const Texture& texture) {
    if (const auto* target = Cast<RenderTexture>(&texture))
        return TargetOf(*target).texture;

    const Quality& quality = Quality::Current();
    const int wanted = quality.Anisotropy() == AnisotropicFiltering::Forced       ? 16
                       : quality.Anisotropy() == AnisotropicFiltering::PerTexture ? 4
                                                                                  : 1;
    // Forced filtering asks for 16, but a card that offers 8 gets 8. The result is part of the
    // recipe, so a change of quality remakes the copy at its next use.
    const int anisotropy = texture.filter == TextureFilter::Smooth ? std::min(wanted, _mostAnisotropy) : 1;
    const auto [copy, isNew] = Obtain(_surfaces, texture, quality.TextureReduction(), anisotropy);
    if (isNew) {
        Upload(texture, PixelsOf(texture, PREFERRED_SVG_SIDE), quality.TextureReduction());
        if (anisotropy > 1)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    }
    return copy.texture;
}

TextureStore::Placed TextureStore::ForPicture(const Texture& texture, bool repeats) {
    if (const auto* target = Cast<RenderTexture>(&texture))
        return {TargetOf(*target).texture};
    // The atlas may decline a picture, which then gets a texture of its own, as a repeating one
    // does.
    if (const std::optional<Rect> area = repeats ? std::nullopt : _atlas.Place(texture))
        return {_atlas.Name(), *area};

    const auto [copy, isNew] = Obtain(_pictures, texture, 0, 1);
    if (isNew)
        Upload(texture, Premultiplied(PixelsOf(texture, PREFERRED_SVG_SIDE)), 0);
    // Wrapping would bleed the far edge into a picture that is shown once.
    if (isNew || repeats) {
        BindTexture(TextureUnit::Picture, copy.texture);
        for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
            glTexParameteri(GL_TEXTURE_2D, axis, GLint(repeats ? WrapOf(texture) : GL_CLAMP_TO_EDGE));
    }
    return {copy.texture};
}

GLuint TextureStore::FramebufferOf(const RenderTexture& texture) {
    return *TargetOf(texture).framebuffer;
}

void TextureStore::BindGlyphs() {
    BindTexture(TextureUnit::Glyphs, _glyphs);
    const GlyphSheet& sheet = GlyphSheet::Shared();
    // The exchange stores the new version while comparing the old one, so the upload happens once
    // per change. It takes one row more than is in use, since linear filtering at the last row
    // also reads the next, and stops at the sheet's height.
    if (std::exchange(_glyphVersion, sheet.Version()) != sheet.Version()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphSheet::SIZE, std::min(sheet.RowsInUse() + 1, GlyphSheet::SIZE),
                        GL_RED, GL_UNSIGNED_BYTE, sheet.Pixels().data());
    }
}

std::pair<TextureStore::Copy&, bool> TextureStore::Obtain(Copies& copies, const Texture& texture, int reduction,
                                                          int anisotropy) {
    const std::array recipe{int(texture.Version()), int(texture.filter), int(texture.wrap), reduction, anisotropy};
    // A fresh entry's recipe starts with -1, so it differs from one whose version is 0 or more and
    // counts as new. The reference stays valid while other entries are added, as unordered_map
    // does not move its elements.
    Copy& copy = copies[&texture];
    if (copy.recipe == recipe)
        return {copy, false};
    // Replaces the texture and drops the framebuffer, so names given out earlier are stale and the
    // generation must rise.
    copy = {.recipe = recipe};
    ++_generation;
    BindTexture(TextureUnit::Picture, copy.texture);
    return {copy, true};
}

TextureStore::Copy& TextureStore::TargetOf(const RenderTexture& texture) {
    const auto [copy, isNew] = Obtain(_pictures, texture, 0, 1);
    if (!isNew)
        return copy;

    // At least 1, because a framebuffer with an attachment of size 0 is incomplete.
    const Vector2Int size = glm::clamp(Vector2Int(texture.Size()), 1, _largestSide);
    // Without pixels the content would be undefined until something is drawn into it.
    const Image clear = Image::Filled(size.x, size.y, Color::CLEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.pixels.data());
    SetSampling(MagnifierOf(texture), MagnifierOf(texture), WrapOf(texture));
    // Through the binding for reading, since this may be called while another framebuffer is being drawn.
    const int previous = GetInteger(GL_READ_FRAMEBUFFER_BINDING);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy.framebuffer.emplace());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.texture, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
    return copy;
}

void TextureStore::Upload(const Texture& texture, Image image, int reduction) const {
    // Halving a palette of a few texels would mix its colours and save nothing.
    constexpr int LEAST_REDUCED_SIDE = 32;
    const auto side = [&] { return std::max(image.width, image.height); };
    // Halves once per step of reduction while the longer side is above 32, then on until the
    // card's limit is met. With a reduction of 2, a side of 1024 ends at 256, but one of 64 stops
    // at 32; with none, 4096 on a limit of 2048 is halved once.
    while ((reduction-- > 0 && side() > LEAST_REDUCED_SIDE) || side() > _largestSide)
        image = Halved(image);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    const bool isSmooth = texture.filter == TextureFilter::Smooth;
    if (isSmooth)
        glGenerateMipmap(GL_TEXTURE_2D);
    // Only smooth textures have mipmaps; a mipmap filter on the others would leave them
    // incomplete, and they would not sample properly.
    SetSampling(isSmooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST, MagnifierOf(texture), WrapOf(texture));
}

} // namespace Orvane::Engine::Platform
