#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/layout/Alignment.h"

namespace Orvane::Engine {

class Canvas;
class Layout;

/// Where a rectangle is held in its parent. The first nine pin it, the `Fill` forms stretch it along that side or
/// through the middle, and `Auto` centres it on each axis for which it has a size and stretches it on the others.
enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    FillTop,
    FillBottom,
    FillLeft,
    FillRight,
    FillWidth,
    FillHeight,
    Fill,
    Auto,
};

/// A component that wants room, such as a label. A rectangle without a size of its own takes its content's.
class IRectContent {
public:
    virtual ~IRectContent() = default;
    virtual float PreferredWidth() = 0;
    virtual float PreferredHeight(float width) = 0;
};

/// Makes its object a rectangle of the interface. Every widget, and every object between it and its canvas, has one;
/// where content leaves it out, one that fills the parent is added.
///
/// The object's position is the pivot. Moving the object is the same as setting the anchored position, unless the
/// parent has a Layout, which then decides.
class UiRect : public Component {
public:
    static void Describe(TypeBuilder<UiRect>& type);

    static UiRect& Of(SceneObject& object) { return *object.GetOrAddComponent<UiRect>(); }

    /// Shares of the parent, (0, 0) being its bottom left. On an axis where they differ the rectangle is stretched.
    Vector2 AnchorMin() const;
    Vector2 AnchorMax() const;
    void SetAnchors(Vector2 min, Vector2 max);
    /// Sets the anchors and the pivot.
    void SetAnchor(Anchor anchor);
    Vector2 Pivot() const;
    void SetPivot(Vector2 pivot);

    /// From the anchors to the pivot, y up.
    Vector2 AnchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    /// On a stretched axis, added to the room between the anchors. On another, the size; 0 takes the content's.
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    void SetMargin(Insets margin);

    /// A held rectangle keeps its size and goes only where its object is put, whatever its parent: for dragging.
    void SetHeld(bool held);
    /// Multiplies the colour of everything on and below this object. Channels above 1 brighten.
    void SetTint(Color tint);
    Color Tint() const { return _tint; }

    // These lay out first whatever has changed.
    Vector2 Size();
    /// Relative to the pivot.
    Rect LocalRect();
    /// Bottom left, top left, top right, bottom right. On an overlay, world space is screen pixels.
    std::array<Vector3, 4> WorldCorners();
    /// The first world corner, with the size times the world scale.
    Rect WorldRect();
    /// Where a screen point falls on the rectangle's plane, relative to the pivot.
    Vector2 ScreenToLocal(Vector2 screenPoint);

    /// Null for the rectangle of a root canvas, and outside any canvas.
    UiRect* ParentRect() const { return _parent; }
    /// The outermost canvas on or above this object.
    Canvas* RootCanvas() const;

    /// For widgets: what this rectangle holds wants another size, or looks different.
    void InvalidateLayout();
    void InvalidateDrawing();

    // For layouts. Sizes include the margin.
    float Grow() const { return _grow; }
    /// Whether it has a size of its own on the axis, 0 being x.
    bool HasSize(int axis) const { return _sizeDelta[axis] > 0; }
    float PreferredWidth();
    float PreferredHeight(float width);
    /// Held within its least and greatest size.
    float Limit(int axis, float size) const;
    /// Fills this part of the parent's local rectangle.
    void PlaceIn(const Rect& cell);
    /// The active children that a layout on this object arranges.
    std::vector<UiRect*> ChildrenInFlow() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

private:
    friend class Canvas;
    friend class CanvasPainter;

    Rect PresetAnchors() const;
    Rect ArrangedRect() const;
    Vector2 AnchorPoint() const;
    Layout* ActiveLayout() const;
    bool IsInFlow() const { return !_floating && !_isHeld; }
    bool IsPlacedByAnchors() const;
    float ContentWidth();
    float ContentHeight(float width);

    void JoinParent();
    void AdoptObjectPosition();
    void MovePivotTo(Vector2 position);
    void PlaceByAnchors();
    Vector2 SizeWithin(Vector2 room);
    void Arrange(Vector2 size);

    Anchor _anchor = Anchor::Auto;
    std::optional<Vector2> _anchorMin;
    std::optional<Vector2> _anchorMax;
    std::optional<Vector2> _pivot;
    Vector2 _position;
    Vector2 _sizeDelta;
    Vector2 _minSize;
    Vector2 _maxSize;
    Insets _margin;
    float _grow = 0;
    bool _floating = false;

    Ref<UiRect> _parent;
    /// The canvas on this very object.
    Ref<Canvas> _canvas;
    Color _tint = Color::WHITE;
    Vector2 _size;
    /// Where layout last put the object, to notice that someone else has moved it.
    Vector2 _placedAt;
    std::optional<float> _contentWidth;
    /// The height (y) that the content wanted at a width (x).
    std::optional<Vector2> _contentHeight;
    bool _needsLayout = true;
    bool _isHeld = false;
};

} // namespace Orvane::Engine
