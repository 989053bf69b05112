#pragma once

#include "engine/widgets/layout/Widget.h"

namespace Orvane::Engine {

/// Hides, from the eye and from the pointer, whatever of its children lies outside its rectangle.
/// Where it has the choice, it is as high as its highest child.
class ClipArea : public Widget, public IRectContent {
public:
    float PreferredWidth() override { return 0; }

    float PreferredHeight(float width) override {
        float highest = 0;
        for (UiRect* child : Area().ChildrenInFlow())
            highest = std::max(highest, child->PreferredHeight(width));
        return highest;
    }
};

} // namespace Orvane::Engine
