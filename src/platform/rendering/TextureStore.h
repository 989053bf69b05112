#pragma once

#include "platform/rendering/PictureAtlas.h"

namespace Orvane::Engine::Platform {

/// The graphics card's copies of textures, made on first use and dropped when the original is gone.
class TextureStore {
public:
    /// A picture as premultiplied pixels within some texture.
    struct Placed {
        GLuint texture = 0;
        Rect area{0, 0, 1, 1};
    };

    TextureStore();

    void BeginFrame();
    /// Changes when something that was handed out may no longer be used.
    uint64_t Generation() const { return _generation; }

    /// For a mesh: straight alpha, at the player's texture quality.
    GLuint ForSurface(const Texture& texture);
    /// For sprites and the UI. One that `repeats` beyond its edges cannot share the atlas.
    Placed ForPicture(const Texture& texture, bool repeats);
    /// A white dot that fades to its edge.
    Placed SoftDot() { return ForPicture(*_softDot, false); }
    /// The framebuffer that fills a render texture.
    GLuint FramebufferOf(const RenderTexture& texture);
    /// Binds the sheet of glyphs, up to date, to its unit.
    void BindGlyphs();

private:
    struct Copy {
        /// What it was made from; a difference means making it again.
        std::array<int, 5> recipe{-1};
        GlTexture texture;
        std::optional<GlFramebuffer> framebuffer;
    };
    using Copies = std::unordered_map<Ref<const Texture>, Copy>;

    /// The copy, and whether it is new: bound and waiting for pixels.
    std::pair<Copy&, bool> Obtain(Copies& copies, const Texture& texture, int reduction, int anisotropy);
    Copy& TargetOf(const RenderTexture& texture);
    void Upload(const Texture& texture, Image image, int reduction) const;

    Copies _surfaces;
    Copies _pictures;
    PictureAtlas _atlas;
    std::unique_ptr<Texture> _softDot;
    GlTexture _glyphs;
    uint64_t _glyphVersion = 0;
    uint64_t _generation = 0;
    int _largestSide;
    int _mostAnisotropy;
};

} // namespace Orvane::Engine::Platform
