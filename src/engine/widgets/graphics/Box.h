#pragma once

#include "engine/widgets/graphics/Picture.h"

namespace Orvane::Engine {

/// A picture that needs no art and is sharp at any scale: a rounded rectangle with a gradient, a border and a shadow.
class Box : public Picture {
public:
    /// One colour, or `[top, bottom]`.
    struct Shade {
        Color top;
        Color bottom;

        bool operator==(const Shade&) const = default;
    };

    static void Describe(TypeBuilder<Box>& type);

    void SetFill(Shade fill) { Change(_fill, fill); }
    void SetBorderColor(Shade color) { Change(_borderColor, color); }

protected:
    void BuildWhole(Figure& figure, Vector2 size, float pixel) const override;

private:
    Shade _fill{Color::CLEAR, Color::CLEAR};
    /// More than half the shorter side makes a pill or a disc.
    float _radius = 0;
    float _border = 0;
    Shade _borderColor{Color::WHITE, Color::WHITE};
    /// How far the shadow, or with a light colour the glow, reaches outside.
    float _shadow = 0;
    Color _shadowColor{0, 0, 0, 0.5f};
};

template <>
struct Codec<Box::Shade> {
    static std::string Name() { return "Color or [top, bottom]"; }
    static void Read(const Data& data, Box::Shade& shade);
};

} // namespace Orvane::Engine
