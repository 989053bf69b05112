#include "engine/widgets/layout/Widget.h"

namespace Orvane::Engine {

void Widget::Describe(TypeBuilder<Widget>& type) {
    // Widgets are ready before the screens that fill them are created.
    type.Order(-100);
}

UiRect& Widget::Area() const {
    if (!_area)
        _area = &UiRect::Of(Owner());
    return *_area;
}

void Widget::OnEnable() {
    Area().InvalidateLayout();
    Area().InvalidateDrawing();
}

void Widget::OnDisable() {
    InvalidateLayout();
    InvalidateDrawing();
}

void Widget::InvalidateLayout() const {
    if (_area)
        _area->InvalidateLayout();
}

void Widget::InvalidateDrawing() const {
    if (_area)
        _area->InvalidateDrawing();
}

} // namespace Orvane::Engine
