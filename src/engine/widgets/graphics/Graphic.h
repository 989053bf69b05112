#pragma once

#include "engine/widgets/drawing/Figure.h"
#include "engine/widgets/layout/Widget.h"

namespace Orvane::Engine {

/// Something that is drawn in its rectangle, and that the pointer can hit. Several on one object are drawn in order.
class Graphic : public Widget {
public:
    static void Describe(TypeBuilder<Graphic>& type);

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    bool IsPointerTarget() const { return _isPointerTarget; }
    void SetPointerTarget(bool isPointerTarget);

    /// Its triangles from (0, 0) to `size`, where a screen pixel is `pixel` long. They are kept until it changes.
    const Figure& FigureFor(Vector2 size, float pixel);
    /// What its figure is multiplied by.
    virtual Color FigureTint() const { return _color; }
    /// False when it may draw well beyond its rectangle, which then says nothing about whether it is clipped away.
    virtual bool StaysInside() const { return true; }

protected:
    explicit Graphic(bool isPointerTarget) : _isPointerTarget(isPointerTarget) {}

    virtual void Build(Figure& figure, Vector2 size, float pixel) = 0;
    void InvalidateFigure();

    /// Changes a setting on which the figure depends.
    template <class Value>
    void Change(Value& setting, const std::type_identity_t<Value>& value) {
        if (setting != value) {
            setting = value;
            InvalidateFigure();
        }
    }

private:
    Color _color = Color::WHITE;
    bool _isPointerTarget;
    Figure _figure;
    /// The size, the pixel and the glyph sheet's restarts for which the figure was built.
    std::optional<std::tuple<Vector2, float, uint64_t>> _builtFor;
};

} // namespace Orvane::Engine
