#pragma once

#include "engine/widgets/layout/Widget.h"

namespace Orvane::Engine {

/// Arranges the active children of its object, apart from floating ones, and asks for the room that they need.
class Layout : public Widget, public IRectContent {
public:
    static void Describe(TypeBuilder<Layout>& type);

    /// Where the children go when they leave room over.
    Alignment ChildAlignment() const { return _alignment; }
    void SetChildAlignment(Alignment alignment);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;
    void Arrange(const Rect& rect);

protected:
    using Children = std::vector<UiRect*>;

    explicit Layout(Alignment alignment) : _alignment(alignment) {}

    // None of these is called without children, or includes the padding.
    virtual float MeasureWidth(const Children& children) const = 0;
    virtual float MeasureHeight(const Children& children, float width) const = 0;
    virtual void Place(const Children& children, const Rect& room) const = 0;

private:
    Alignment _alignment;
    Insets _padding;
};

} // namespace Orvane::Engine
