/*
 * Draws a sprite, or a white rectangle in place of one, as quads from (0, 0) to the size. Build
 * asks the virtual BuildWhole for the full figure and then trims it to the fill amount, so a
 * derived class gets gauges without code of its own. BuildWhole chooses between nine slices and a
 * single quad, which is stretched, fitted or cropped.
 */
#include "engine/widgets/graphics/Picture.h"

namespace Orvane::Engine {
namespace {

/// Nine quads: the corners keep their size, unless there is no room for them.
void AddSliced(Figure& figure, const Sprite& sprite, Vector2 size, const Insets& border, float scale) {
    const Vector2 low(border.left, border.bottom);
    const Vector2 high(border.right, border.top);
    const Vector2 room = size / glm::max(border.Total(), 0.001f);
    // Borders of 20 and 20 at scale 1 in a width of 30 are scaled by 30 / 40 = 0.75, to 15 each.
    // The tighter axis decides for both, so corners keep their shape.
    scale = std::min({scale, room.x, room.y});
    const Vector2 points[] = {{}, low * scale, size - high * scale, size};
    const Vector2 uvs[] = {sprite.UvAt({0, 0}), sprite.UvAt(low / sprite.Size()),
                           sprite.UvAt(1.0f - high / sprite.Size()), sprite.UvAt({1, 1})};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const auto slice = [&](const Vector2* lines) {
                return Rect::FromMinMax({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
            };
            if (const Rect area = slice(points); area.width > 0 && area.height > 0)
                figure.AddQuad(area, slice(uvs), Color::WHITE, UiVertex::PICTURE);
        }
    }
}

} // namespace

void Picture::Describe(TypeBuilder<Picture>& type) {
    type.Base<Graphic>();
    type.Shorthand("sprite");
    type.Field("sprite", &Picture::_sprite);
    type.Field("slice", &Picture::_slice);
    type.Field("sliceScale", &Picture::_sliceScale);
    type.Field("keepAspect", &Picture::_keepAspect);
    type.Field("cover", &Picture::_cover);
    type.Field("fillAmount", &Picture::_fillAmount);
    type.Field("fillFrom", &Picture::_fillFrom);
    type.Operation("SetSprite", &Picture::SetSprite);
    type.Operation("SetFillAmount", &Picture::SetFillAmount);
}

void Picture::SetSprite(Sprite* sprite) {
    // SetTexture stores its texture before it comes here, so only another sprite lets go of it.
    if (sprite != _keptTexture.get())
        _keptTexture.reset();
    Change(_sprite, sprite);
}

void Picture::SetTexture(std::shared_ptr<Texture> texture) {
    _keptTexture = std::move(texture);
    SetSprite(_keptTexture.get());
}

void Picture::Build(Figure& figure, Vector2 size, float pixel) {
    if (_fillAmount <= 0 || size.x <= 0 || size.y <= 0)
        return;
    BuildWhole(figure, size, pixel);
    if (_fillAmount >= 1)
        return;

    if (_fillFrom == FillFrom::Clockwise || _fillFrom == FillFrom::CounterClockwise) {
        figure = figure.Sweep(size * 0.5f, {0, 1}, _fillAmount * (_fillFrom == FillFrom::Clockwise ? -360.0f : 360.0f));
    } else {
        // In the order of FillFrom's first four values, which index it.
        constexpr Vector2 TOWARD_START[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        const Vector2 normal = TOWARD_START[static_cast<int>(_fillFrom)];
        // At 0.25 from the left of a width of 100, the cut is at 100 * (0.5 - 0.25) = 25, and the
        // side the normal points to remains.
        figure = figure.Cut(size * (0.5f + normal * (0.5f - _fillAmount)), normal);
    }
}

void Picture::BuildWhole(Figure& figure, Vector2 size, float pixel) const {
    const Sprite* sprite = _sprite;
    const Vector2 spriteSize = sprite && sprite->texture ? sprite->Size() : Vector2();
    if (spriteSize.x <= 0 || spriteSize.y <= 0) {
        // One that keeps its aspect is an icon, and a missing icon is better shown as nothing.
        if (!_keepAspect)
            figure.AddSolidQuad({0, 0, size.x, size.y}, Color::WHITE);
        return;
    }

    figure.texture = sprite->texture;
    const Insets border =
        _slice.value_or(Insets{sprite->border.x, sprite->border.w, sprite->border.z, sprite->border.y});
    // Slicing comes first, so keepAspect and cover have no effect on a sprite with a border.
    if (border != Insets())
        return AddSliced(figure, *sprite, size, border, _sliceScale);

    // A sprite of 100 by 50 in a size of 100 by 100 stretches by (1, 2). Keeping the aspect shows
    // it at 100 by 50, centred; cover wins over that and crops (1 - 1 / 2) / 2, a quarter, from
    // its left and right.
    const Vector2 stretch = size / spriteSize;
    const Vector2 shown = _keepAspect && !_cover ? spriteSize * std::min(stretch.x, stretch.y) : size;
    const Vector2 cropped = _cover ? (1.0f - stretch / std::max(stretch.x, stretch.y)) * 0.5f : Vector2();
    figure.AddQuad(Rect::FromMinMax((size - shown) * 0.5f, (size + shown) * 0.5f),
                   Rect::FromMinMax(sprite->UvAt(cropped), sprite->UvAt(1.0f - cropped)), Color::WHITE,
                   UiVertex::PICTURE);
}

} // namespace Orvane::Engine
