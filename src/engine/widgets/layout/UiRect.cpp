/*
 * Holds the settings of a rectangle, links it to the rectangle above and reports changes. Setters
 * only mark what is out of date, and the getters for sizes and corners run the pending layouts
 * before they read the result. Marks travel up through the parent link, so a rectangle must have
 * joined its parent for a canvas above to hear of them. Explicit anchors and pivots take
 * precedence over those of the preset.
 */
#include "engine/widgets/layout/UiRect.h"

#include "engine/widgets/drawing/Canvas.h"
#include "engine/widgets/layout/Layout.h"

namespace Orvane::Engine {

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    // Before the widgets on its object, which tell it about themselves when they are enabled.
    type.Order(-200);
    type.Shorthand("anchor");
    type.Field("anchor", &UiRect::_anchor);
    type.Field("anchorMin", &UiRect::_anchorMin);
    type.Field("anchorMax", &UiRect::_anchorMax);
    type.Field("pivot", &UiRect::_pivot);
    type.Field("position", &UiRect::_position);
    type.Field("size", &UiRect::_sizeDelta);
    // Width and height are the two halves of the size: each is registered as the whole vector,
    // then narrowed to a float, with the offset moved on by one float for the height.
    for (const int axis : {0, 1}) {
        FieldInfo& half = type.Field(axis == 0 ? "width" : "height", &UiRect::_sizeDelta);
        half.type = &VALUE_TYPE<float>;
        half.offset += axis * static_cast<ptrdiff_t>(sizeof(float));
    }
    type.Field("minSize", &UiRect::_minSize);
    type.Field("maxSize", &UiRect::_maxSize);
    type.Field("margin", &UiRect::_margin);
    type.Field("grow", &UiRect::_grow);
    type.Field("floating", &UiRect::_floating);
}

// Given as a corner and an extent in shares of the parent. {0, 1, 1, 0} is a line along the top
// edge: an extent of 1 stretches the width, and one of 0 leaves the height alone.
Rect UiRect::PresetAnchors() const {
    switch (_anchor) {
    case Anchor::FillTop:
        return {0, 1, 1, 0};
    case Anchor::FillBottom:
        return {0, 0, 1, 0};
    case Anchor::FillLeft:
        return {0, 0, 0, 1};
    case Anchor::FillRight:
        return {1, 0, 0, 1};
    case Anchor::FillWidth:
        return {0, 0.5f, 1, 0};
    case Anchor::FillHeight:
        return {0.5f, 0, 0, 1};
    case Anchor::Fill:
        return {0, 0, 1, 1};
    case Anchor::Auto: {
        // A size of (100, 0) gives a minimum of (0.5, 0) and a maximum of (0.5, 1): centred
        // across, stretched upwards.
        const Vector2 min(HasSize(0) ? 0.5f : 0, HasSize(1) ? 0.5f : 0);
        return Rect::FromMinMax(min, 1.0f - min);
    }
    default:
        // The cast relies on the first nine anchors having the same order as the values of
        // Alignment.
        const Vector2 point = AlignmentPoint(static_cast<Alignment>(_anchor));
        return Rect::FromMinMax(point, point);
    }
}

Vector2 UiRect::AnchorMin() const {
    return _anchorMin.value_or(PresetAnchors().Min());
}

Vector2 UiRect::AnchorMax() const {
    return _anchorMax.value_or(PresetAnchors().Max());
}

void UiRect::SetAnchors(Vector2 min, Vector2 max) {
    if (_anchorMin == min && _anchorMax == max)
        return;
    _anchorMin = min;
    _anchorMax = max;
    InvalidateLayout();
}

void UiRect::SetAnchor(Anchor anchor) {
    _anchor = anchor;
    // Explicit values would hide those of the new preset.
    _anchorMin = _anchorMax = _pivot = std::nullopt;
    InvalidateLayout();
    InvalidateDrawing();
}

Vector2 UiRect::Pivot() const {
    // The middle of the preset's anchors, so TopLeft has its pivot at (0, 1) and FillTop at (0.5,
    // 1). Explicit anchors do not change it.
    return _pivot.value_or(PresetAnchors().Center());
}

void UiRect::SetPivot(Vector2 pivot) {
    if (std::exchange(_pivot, pivot) == pivot)
        return;
    InvalidateLayout();
    InvalidateDrawing();
}

Vector2 UiRect::AnchoredPosition() {
    // The object may have been moved since the last layout. Under a layout its position says
    // nothing about the anchors, so the stored value is returned.
    if (IsPlacedByAnchors())
        AdoptObjectPosition();
    return _position;
}

void UiRect::SetAnchoredPosition(Vector2 position) {
    _position = position;
    // Moves the object at once, without a layout, as neither its size nor its children depend on
    // the position. MovePivotTo records the move, so it is not taken for one from elsewhere.
    if (IsPlacedByAnchors())
        MovePivotTo(AnchorPoint() + _position);
}

void UiRect::SetSizeDelta(Vector2 sizeDelta) {
    if (std::exchange(_sizeDelta, sizeDelta) != sizeDelta)
        InvalidateLayout();
}

void UiRect::SetMargin(Insets margin) {
    if (std::exchange(_margin, margin) != margin)
        InvalidateLayout();
}

void UiRect::SetHeld(bool held) {
    // A held rectangle keeps the size it has, so pending changes are applied before it is fixed.
    Canvas::UpdateLayouts();
    _isHeld = held;
    InvalidateLayout();
}

void UiRect::SetTint(Color tint) {
    if (std::exchange(_tint, tint) != tint)
        InvalidateDrawing();
}

Vector2 UiRect::Size() {
    Canvas::UpdateLayouts();
    return _size;
}

Rect UiRect::LocalRect() {
    Canvas::UpdateLayouts();
    return ArrangedRect();
}

Rect UiRect::ArrangedRect() const {
    // The pivot is the origin: a size of (100, 40) with a pivot of (0.5, 1) starts at (-50, -40).
    const Vector2 min = -_size * Pivot();
    return {min.x, min.y, _size.x, _size.y};
}

std::array<Vector3, 4> UiRect::WorldCorners() {
    const Rect rect = LocalRect();
    const auto corner = [&](float x, float y) {
        return Owner().PointToWorld({rect.Min() + rect.Size() * Vector2(x, y), 0});
    };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

Rect UiRect::WorldRect() {
    const Vector3 corner = WorldCorners()[0];
    // WorldCorners has just run the layouts, so the size can be read directly.
    const Vector2 size = _size * Vector2(Owner().Scale());
    return {corner.x, corner.y, size.x, size.y};
}

Vector2 UiRect::ScreenToLocal(Vector2 screenPoint) {
    Canvas::UpdateLayouts();
    const Canvas* canvas = RootCanvas();
    const auto point = canvas ? canvas->ScreenToWorld(screenPoint) : Vector3(screenPoint, 0);
    // Without a point from the canvas the result is (0, 0), the same as for a hit on the pivot.
    return point ? Vector2(Owner().PointToLocal(*point)) : Vector2();
}

Canvas* UiRect::RootCanvas() const {
    const std::vector<Canvas*> canvases = FindAllInParents<Canvas>(Inactive::Include);
    return canvases.empty() ? nullptr : canvases.back();
}

void UiRect::InvalidateLayout() {
    // Goes all the way up, because the size that an ancestor wants may depend on this one. Only a
    // canvas at the top requests a layout; outside a canvas the marks just wait.
    for (UiRect* rect = this; rect; rect = rect->_parent) {
        rect->_needsLayout = true;
        rect->_contentWidth.reset();
        rect->_contentHeight.reset();
        if (rect->_canvas && !rect->_parent)
            Canvas::RequestLayout();
    }
}

void UiRect::InvalidateDrawing() {
    for (UiRect* rect = this; rect; rect = rect->_parent) {
        // Unlike layout, drawing stops at the nearest canvas, which paints what is below it.
        if (Canvas* canvas = rect->_canvas)
            return canvas->RequestPaint();
    }
}

void UiRect::OnEnable() {
    JoinParent();
}

void UiRect::OnDisable() {
    // Both calls need the parent link, so they come before it is cleared.
    InvalidateLayout();
    if (_parent)
        _parent->InvalidateDrawing();
    // Whatever happens to a hidden rectangle is of no concern to the canvas.
    _parent = nullptr;
}

void UiRect::OnParentChanged() {
    if (IsActiveAndEnabled())
        JoinParent();
}

void UiRect::OnChildrenChanged() {
    InvalidateLayout();
    InvalidateDrawing();
}

void UiRect::JoinParent() {
    SceneObject* parent = Owner().Parent();
    _parent = parent ? parent->GetComponent<UiRect>() : nullptr;
    // Fills a gap in the chain only below a canvas. Objects above a root canvas get no rectangle,
    // which leaves its parent null.
    if (parent && !_parent && parent->FindInParents<Canvas>(Inactive::Include))
        _parent = parent->AddComponent<UiRect>();
    InvalidateLayout();
    InvalidateDrawing();
    // A canvas on this object ends the walk above, so the one that the parent belongs to is told
    // separately.
    if (_parent)
        _parent->InvalidateDrawing();
}

} // namespace Orvane::Engine
