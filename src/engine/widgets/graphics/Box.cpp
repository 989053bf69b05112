/*
 * Builds the mesh of a rounded rectangle as a series of nested outlines, the outermost first.
 * BuildWhole picks the insets and colours, and RingBuilder turns each into a ring of vertices and
 * joins it to the one before, so that the blending between rings makes the shadow's falloff, the
 * border and the smooth edges. A negative inset lies outside the rectangle. Insets must not
 * decrease from one ring to the next, or the bands would fold over each other.
 */
#include "engine/widgets/graphics/Box.h"

namespace Orvane::Engine {
namespace {

/// Fills a rounded rectangle from the outside in, with outlines whose colours blend into one another.
class RingBuilder {
public:
    RingBuilder(Figure& figure, Vector2 size, float radius, int cornerSteps)
        : _figure(figure), _size(size), _radius(radius), _cornerSteps(cornerSteps) {}

    void Add(float inset, Box::Shade shade) {
        // Past half the shorter side a ring would turn inside out, so deeper ones stop at the
        // middle.
        inset = std::min(inset, std::min(_size.x, _size.y) / 2);
        const float radius = std::max(_radius - inset, 0.0f);
        // A box of 100 by 40 with radius 10 has its arc centres 40 and 10 from the middle, both at
        // inset 2 (radius 8) and at inset -6 (radius 16), so its curves stay concentric.
        const Vector2 reach = _size * 0.5f - inset - radius;
        const auto first = static_cast<uint32_t>(_figure.vertices.size());
        constexpr Vector2 CORNERS[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int corner = 0; corner < 4; ++corner) {
            for (int step = 0; step <= _cornerSteps; ++step) {
                const float angle =
                    Math::PI / 2 * static_cast<float>(corner * _cornerSteps + step) / static_cast<float>(_cornerSteps);
                const Vector2 point =
                    _size * 0.5f + reach * CORNERS[corner] + Vector2(std::cos(angle), std::sin(angle)) * radius;
                _figure.vertices.push_back(
                    {point, {}, PackColor(Color::Lerp(shade.bottom, shade.top, point.y / _size.y))});
            }
        }
        if (_lastRing)
            Join(*_lastRing, first);
        _lastRing = first;
    }

    // A fan from the ring's first vertex, which works because the outline is convex. It needs an
    // Add before it.
    void FillMiddle() {
        for (uint32_t i = 2; i < RingLength(); ++i)
            _figure.indices.insert(_figure.indices.end(), {*_lastRing, *_lastRing + i - 1, *_lastRing + i});
    }

private:
    uint32_t RingLength() const { return 4 * (_cornerSteps + 1); }

    void Join(uint32_t outer, uint32_t inner) {
        for (uint32_t i = 0; i < RingLength(); ++i) {
            const uint32_t next = (i + 1) % RingLength();
            _figure.indices.insert(_figure.indices.end(),
                                   {outer + i, outer + next, inner + next, outer + i, inner + next, inner + i});
        }
    }

    Figure& _figure;
    Vector2 _size;
    float _radius;
    int _cornerSteps;
    std::optional<uint32_t> _lastRing;
};

Box::Shade Faded(Box::Shade shade, float opacity) {
    return {shade.top.WithAlpha(shade.top.a * opacity), shade.bottom.WithAlpha(shade.bottom.a * opacity)};
}

} // namespace

void Codec<Box::Shade>::Read(const Data& data, Box::Shade& shade) {
    if (data.IsList() && data.Elements().size() == 2)
        shade = {ReadValue<Color>(data.Elements()[0]), ReadValue<Color>(data.Elements()[1])};
    else
        shade.top = shade.bottom = ReadValue<Color>(data);
}

void Box::Describe(TypeBuilder<Box>& type) {
    type.Base<Picture>();
    type.Shorthand("fill");
    type.Field("fill", &Box::_fill);
    type.Field("radius", &Box::_radius);
    type.Field("border", &Box::_border);
    type.Field("borderColor", &Box::_borderColor);
    type.Field("shadow", &Box::_shadow);
    type.Field("shadowColor", &Box::_shadowColor);
}

void Box::BuildWhole(Figure& figure, Vector2 size, float pixel) const {
    const float radius = Math::Clamp(_radius, 0, std::min(size.x, size.y) / 2);
    // A radius of 16 pixels without a shadow gives 4 * 1.2 = 4.8, so 5 steps. At least one is
    // needed, since Add divides by the count.
    const int cornerSteps = Math::Clamp(Math::CeilToInt(std::sqrt((radius + _shadow) / pixel) * 1.2f), 1, 16);
    // Each edge fades over one pixel, which smooths the curves and leaves straight, snapped edges sharp.
    const float fringe = pixel / 2;
    RingBuilder rings(figure, size, radius, cornerSteps);

    if (_shadow > 0) {
        const Shade shadow{_shadowColor, _shadowColor};
        rings.Add(-fringe - _shadow, Faded(shadow, 0));
        rings.Add(-fringe - _shadow * 0.45f, Faded(shadow, 0.28f));
        rings.Add(-fringe, shadow);
    } else {
        // The outer ring has the next ring's colour at no opacity, so the edge fades without a
        // tint.
        rings.Add(-fringe, Faded(_border > 0 ? _borderColor : _fill, 0));
    }

    const bool isFilled = _fill.top.a > 0 || _fill.bottom.a > 0;
    // With a pixel of 0.5, a border of 1.3 becomes 3 pixels, or 1.5.
    const float border = _border > 0 ? std::max(std::round(_border / pixel), 1.0f) * pixel : 0;
    if (border > 0)
        rings.Add(fringe, _borderColor);
    // At one pixel both border rings would have the same inset, so one is enough.
    if (border > pixel)
        rings.Add(border - fringe, _borderColor);
    rings.Add(border + fringe, isFilled ? _fill : Faded(_borderColor, 0));
    if (isFilled)
        rings.FillMiddle();
}

} // namespace Orvane::Engine
