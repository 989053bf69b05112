/*
 * Measures rectangles from their content upwards and places them from the parent downwards.
 * PlaceIn serves layouts and PlaceByAnchors the rest; both move the pivot and then call Arrange,
 * which passes the new size on to the children. A parent's size must be stored before its children
 * are placed, since their anchor points are computed from it. Unchanged branches are skipped,
 * which relies on InvalidateLayout marking the whole way up.
 */
#include "engine/widgets/layout/UiRect.h"

#include "engine/widgets/drawing/Canvas.h"
#include "engine/widgets/layout/Layout.h"

namespace Orvane::Engine {
namespace {

/// The greatest answer among the enabled contents of an object.
float LargestContent(const SceneObject& object, auto measure) {
    float largest = 0;
    for (const auto& component : object.Components()) {
        auto* content = Cast<IRectContent>(component.get());
        if (content && component->IsActiveAndEnabled())
            largest = std::max(largest, measure(*content));
    }
    return largest;
}

UiRect* ActiveRectOf(const SceneObject& object) {
    UiRect* rect = object.IsActive() ? object.GetComponent<UiRect>() : nullptr;
    return rect && rect->IsActiveAndEnabled() ? rect : nullptr;
}

} // namespace

float UiRect::ContentWidth() {
    if (!_contentWidth)
        _contentWidth = LargestContent(Owner(), [](IRectContent& content) { return content.PreferredWidth(); });
    return *_contentWidth;
}

float UiRect::ContentHeight(float width) {
    // Only the last width is remembered, so asking at another one measures again.
    if (!_contentHeight || _contentHeight->x != width) {
        const auto measure = [&](IRectContent& content) { return content.PreferredHeight(width); };
        _contentHeight = Vector2(width, LargestContent(Owner(), measure));
    }
    return _contentHeight->y;
}

float UiRect::PreferredWidth() {
    return Limit(0, (HasSize(0) ? _sizeDelta.x : ContentWidth()) + _margin.Total().x);
}

float UiRect::PreferredHeight(float width) {
    const Vector2 margin = _margin.Total();
    return Limit(1, (HasSize(1) ? _sizeDelta.y : ContentHeight(width - margin.x)) + margin.y);
}

// The size includes the margin while the limits do not, so the margin is added to both: a least
// size of 20 with margins of 5 on both sides gives 30. A greatest size of 0 means no limit.
float UiRect::Limit(int axis, float size) const {
    const float margin = _margin.Total()[axis];
    const float greatest = _maxSize[axis] > 0 ? _maxSize[axis] : Math::INFINITE;
    return Math::Clamp(size, _minSize[axis] + margin, greatest + margin);
}

std::vector<UiRect*> UiRect::ChildrenInFlow() const {
    std::vector<UiRect*> children;
    for (const SceneObject* child : Owner().Children()) {
        if (UiRect* rect = ActiveRectOf(*child); rect && rect->IsInFlow())
            children.push_back(rect);
    }
    return children;
}

Layout* UiRect::ActiveLayout() const {
    Layout* layout = GetComponent<Layout>();
    return layout && layout->IsActiveAndEnabled() ? layout : nullptr;
}

bool UiRect::IsPlacedByAnchors() const {
    return _parent && !_isHeld && (_floating || !_parent->ActiveLayout());
}

Vector2 UiRect::AnchorPoint() const {
    const Rect room = _margin.Shrink(_parent->ArrangedRect());
    // Where the anchors differ, the pivot picks the point between them: with anchors 0 and 1, a
    // pivot of 0.5 and 200 of room, it lies 100 in.
    return room.Min() + room.Size() * glm::mix(AnchorMin(), AnchorMax(), Pivot());
}

void UiRect::AdoptObjectPosition() {
    const Vector2 actual(Owner().LocalPosition());
    // A position other than the last one recorded means that the object was moved from elsewhere,
    // so the anchored position follows it. Otherwise it stays, and the object moves along when the
    // parent changes size.
    if (std::exchange(_placedAt, actual) != actual)
        _position = actual - AnchorPoint();
}

void UiRect::MovePivotTo(Vector2 position) {
    _placedAt = position;
    if (const Vector3 current = Owner().LocalPosition(); Vector2(current) != position)
        Owner().SetLocalPosition({position, current.z});
}

void UiRect::PlaceIn(const Rect& cell) {
    const Rect rect = _margin.Shrink(cell);
    const Vector2 size = glm::max(rect.Size(), 0.0f);
    MovePivotTo(rect.Min() + size * Pivot());
    Arrange(size);
}

void UiRect::PlaceByAnchors() {
    // Has to come before the move, which would otherwise overwrite a position set on the object.
    AdoptObjectPosition();
    MovePivotTo(AnchorPoint() + _position);
    Arrange(SizeWithin(_parent->_size));
}

Vector2 UiRect::SizeWithin(Vector2 room) {
    const Vector2 margin = _margin.Total();
    const Vector2 span = AnchorMax() - AnchorMin();
    // The margin is added back because Limit expects it, and comes off again at the end. With 200
    // of room, margins of 10 on both sides and anchors 0 and 1, this is 180 + 20, and the result
    // 180.
    const Vector2 stretched = (room - margin) * span + _sizeDelta + margin;
    const float width = span.x != 0 ? Limit(0, stretched.x) : PreferredWidth();
    const float height = span.y != 0 ? Limit(1, stretched.y) : PreferredHeight(width);
    return Vector2(width, height) - margin;
}

void UiRect::Arrange(Vector2 size) {
    // A new size always goes on to the children, even if nothing was marked. With the same size
    // and no mark, the whole branch is left alone.
    if (std::exchange(_size, size) != size)
        InvalidateDrawing();
    else if (!_needsLayout)
        return;
    _needsLayout = false;

    Layout* layout = ActiveLayout();
    if (layout)
        layout->Arrange(ArrangedRect());
    for (const SceneObject* child : Owner().Children()) {
        UiRect* rect = ActiveRectOf(*child);
        if (!rect || !rect->_parent)
            continue;
        // A held child keeps its place and size but still lays out what is inside it. Children in
        // the flow of a layout were already placed by it above.
        if (rect->_isHeld)
            rect->Arrange(rect->_size);
        else if (!layout || rect->_floating)
            rect->PlaceByAnchors();
    }
}

} // namespace Orvane::Engine
