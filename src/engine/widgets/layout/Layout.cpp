/*
 * Takes the padding off before a concrete layout sees its room, and adds it to what that layout
 * asks for. An empty list of children stops here, because row counts, gap counts and the search
 * for a largest size need at least one child.
 */
#include "engine/widgets/layout/Layout.h"

namespace Orvane::Engine {

void Layout::Describe(TypeBuilder<Layout>& type) {
    type.Base<Widget>();
    type.Field("align", &Layout::_alignment);
    type.Field("padding", &Layout::_padding);
}

void Layout::SetChildAlignment(Alignment alignment) {
    _alignment = alignment;
    InvalidateLayout();
}

float Layout::PreferredWidth() {
    const Children children = Area().ChildrenInFlow();
    return _padding.Total().x + (children.empty() ? 0 : MeasureWidth(children));
}

float Layout::PreferredHeight(float width) {
    const Children children = Area().ChildrenInFlow();
    // Content that wraps must be measured at the width that Arrange will leave it.
    return _padding.Total().y + (children.empty() ? 0 : MeasureHeight(children, width - _padding.Total().x));
}

void Layout::Arrange(const Rect& rect) {
    if (const Children children = Area().ChildrenInFlow(); !children.empty())
        Place(children, _padding.Shrink(rect));
}

} // namespace Orvane::Engine
