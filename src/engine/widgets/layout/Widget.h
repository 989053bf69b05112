#pragma once

#include "engine/widgets/layout/UiRect.h"

namespace Orvane::Engine {

/// The base of every component that lives in a rectangle of the interface.
class Widget : public Component {
public:
    static void Describe(TypeBuilder<Widget>& type);

    /// The rectangle on its object, which is added if there is none.
    UiRect& Area() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    void InvalidateLayout() const;
    void InvalidateDrawing() const;

private:
    mutable Ref<UiRect> _area;
};

} // namespace Orvane::Engine
