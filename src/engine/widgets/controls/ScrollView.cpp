/*
 * Scrolls content by shifting its anchored position inside its parent, whose rectangle is the
 * view. Drags, the wheel, the scrollbars and Reveal all end in MoveContent, which measures the
 * overhang afresh and keeps the content within its limits. Drags also add up how far the content
 * really moved, and from that the late step derives the speed that carries it on after release.
 * The late step first glides, then brings the scrollbars up to date, and last raises
 * onValueChanged if the normalized position has changed since the step before.
 */
#include "engine/widgets/controls/ScrollView.h"

#include "engine/base/Time.h"

namespace Orvane::Engine {
namespace {

/// Content that is longer than its view by no more than this counts as fitting.
constexpr float SCROLL_SLACK = 0.5f;
// As a share of the track. Content 20 times as long as its view would give 0.05 and is raised to
// this.
constexpr float SHORTEST_SCROLL_HANDLE = 0.1f;

} // namespace

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
    type.Base<Widget>();
    // After the screens, whose late step may still change the content.
    type.Order(100);
    type.Field("content", &ScrollView::content);
    type.Field("horizontal", &ScrollView::horizontal);
    type.Field("vertical", &ScrollView::vertical);
    type.Field("horizontalScrollbar", &ScrollView::horizontalScrollbar);
    type.Field("verticalScrollbar", &ScrollView::verticalScrollbar);
    type.Field("wheelStep", &ScrollView::wheelStep);
    type.Field("glide", &ScrollView::glide);
    type.Field("onValueChanged", &ScrollView::onValueChanged);
    type.Operation("SetHorizontalPosition", &ScrollView::SetHorizontalPosition);
    type.Operation("SetVerticalPosition", &ScrollView::SetVerticalPosition);
}

void ScrollView::OnCreate() {
    if (horizontalScrollbar)
        horizontalScrollbar->onValueChanged.Add(this, &ScrollView::SetHorizontalPosition);
    if (verticalScrollbar)
        verticalScrollbar->onValueChanged.Add(this, &ScrollView::SetVerticalPosition);
}

// Without this, a drag or a throw that was under way would go on when the view is enabled again.
void ScrollView::OnDisable() {
    CancelDrag();
    StopMovement();
}

// Both are in the view's units, so the content's size and lower corner are scaled first; a
// rotation is not allowed for. With a view 100 high and content 300 high whose bottom lies 50
// below the view's, total is 200 and low is 50. Where the content is shorter than the view, total
// is negative.
ScrollView::Overhang ScrollView::MeasureOverhang() const {
    const Rect view = View().LocalRect();
    const Rect rect = UiRect::Of(*content).LocalRect();
    const Vector2 scale(content->LocalScale());
    return {rect.Size() * scale - view.Size(), view.Min() - Vector2(content->LocalPosition()) - rect.Min() * scale};
}

Vector2 ScrollView::NormalizedPosition() const {
    Vector2 position;
    const Overhang overhang = IsReady() ? MeasureOverhang() : Overhang();
    for (const int axis : {0, 1}) {
        // Besides treating such content as fitting, this keeps the division away from a total of
        // zero or less.
        if (overhang.total[axis] > SCROLL_SLACK)
            position[axis] = Math::Clamp01(overhang.low[axis] / overhang.total[axis]);
    }
    return position;
}

void ScrollView::SetPosition(int axis, float position) {
    if (!IsReady())
        return;
    const Overhang overhang = MeasureOverhang();
    Vector2 distance;
    // Moving the content by some distance lowers its low overhang by as much, so this distance
    // leaves it at total * position. With a total of 200 and a low of 50, position 1 gives -150:
    // the content moves down until low is 200 and its top is in view.
    distance[axis] = overhang.low[axis] - overhang.total[axis] * position;
    // Only this axis loses its speed; the other may glide on.
    _velocity[axis] = 0;
    MoveContent(distance);
}

void ScrollView::Reveal(UiRect& rect) {
    if (!IsReady())
        return;
    const std::array<Vector3, 4> corners = rect.WorldCorners();
    const Rect view = View().LocalRect();
    // Positive on an axis where the rectangle sticks out at the bottom or left, and so has to move
    // up or right. The next value is negative where it sticks out at the top or right. Clamping
    // each against zero leaves no movement for a rectangle that is already in view.
    const Vector2 below = view.Min() - Vector2(View().Owner().PointToLocal(corners[0]));
    const Vector2 above = view.Max() - Vector2(View().Owner().PointToLocal(corners[2]));
    MoveContent(glm::max(below, 0.0f) + glm::min(above, 0.0f));
}

// A distance of zero is not without effect: content that has been resized, or left outside its
// limits, is brought back into them.
Vector2 ScrollView::MoveContent(Vector2 distance) {
    const Overhang overhang = MeasureOverhang();
    UiRect& rect = UiRect::Of(*content);
    for (const int axis : {0, 1}) {
        const float total = overhang.total[axis];
        // Content that fits rests where its pivot says: a list held at its top stays at the top.
        const float low =
            total > 0 ? Math::Clamp(overhang.low[axis] - distance[axis], 0, total) : total * rect.Pivot()[axis];
        // Turns the permitted overhang back into a distance, which may be shorter than the one
        // asked for. An axis that does not scroll is left where it is, even if it is out of its
        // limits.
        distance[axis] = Scrolls(axis) ? overhang.low[axis] - low : 0;
    }
    // Rounding alone must not move it, or the canvas would be painted again every frame.
    if (Math::SqrLength(distance) > 1e-5f)
        rect.SetAnchoredPosition(rect.AnchoredPosition() + distance);
    return distance;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (event.button == PointerButton::Left)
        _draggingPointer = event.pointerId;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    // Both ends of the pointer's step are converted, so the content follows in the view's units
    // whatever the scale of the screen. What is added up is the distance really moved, so pulling
    // against a limit builds up no speed.
    if (_draggingPointer == event.pointerId && IsReady())
        _draggedThisFrame +=
            MoveContent(View().ScreenToLocal(event.position) - View().ScreenToLocal(event.position - event.delta));
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (_draggingPointer == event.pointerId)
        _draggingPointer.reset();
}

void ScrollView::OnScroll(const PointerEvent& event) {
    if (!IsReady())
        return;
    StopMovement();
    // Most wheels turn one way only, and that way has to serve a strip too.
    const Vector2 notches = vertical ? event.scroll : Vector2(event.scroll.x - event.scroll.y, 0);
    MoveContent(-notches * wheelStep);
}

void ScrollView::Glide(float seconds) {
    constexpr float SLOWEST_SPEED = 5;
    constexpr float SPEED_SMOOTHING = 20;
    // Emptied on every call, also when no drag is on, so that no movement is counted in two
    // frames.
    const Vector2 dragged = std::exchange(_draggedThisFrame, {});
    if (_draggingPointer) {
        // The speed is blended over several frames, so that one uneven frame does not decide the
        // throw. At 60 frames a second each frame contributes a third. A frame of no length is
        // left out, as it would divide by zero.
        if (seconds > 0)
            _velocity = Math::Lerp(_velocity, dragged / seconds, seconds * SPEED_SMOOTHING);
        // The drag has already moved the content; this only holds it within its limits if its size
        // has changed.
        MoveContent({});
        return;
    }
    // The power makes the slowing independent of the frame rate. With a glide of 0.05, half a
    // second leaves about 0.22 of the speed and a whole one 0.05. The decay alone would never
    // reach zero, hence the slowest speed below.
    _velocity *= std::pow(glide, seconds);
    if (Math::Length(_velocity) < SLOWEST_SPEED)
        StopMovement();
    MoveContent(_velocity * seconds);
}

void ScrollView::UpdateScrollbar(Scrollbar* scrollbar, int axis) {
    if (!scrollbar)
        return;
    const float overhang = MeasureOverhang().total[axis];
    scrollbar->Owner().SetActive(Scrolls(axis) && overhang > SCROLL_SLACK);
    if (overhang <= SCROLL_SLACK)
        return;
    const float view = View().Size()[axis];
    // The sum is the content's length: a view of 100 with an overhang of 300 gives a handle of
    // 0.25.
    scrollbar->SetHandleSize(std::max(view / (view + overhang), SHORTEST_SCROLL_HANDLE));
    // A notification would come back through SetPosition, which clears the speed, and so would end
    // every glide in its first frame.
    scrollbar->SetValueWithoutNotify(NormalizedPosition()[axis]);
}

void ScrollView::LateUpdate() {
    if (!IsReady())
        return;
    // Unscaled time keeps the view gliding while the game's time is slowed or stopped.
    Glide(Time::UnscaledDeltaTime());
    UpdateScrollbar(horizontalScrollbar, 0);
    UpdateScrollbar(verticalScrollbar, 1);
    const Vector2 position = NormalizedPosition();
    // On the first pass there is nothing to compare with, so the starting position is stored
    // without raising the event.
    if (std::exchange(_reportedPosition, position).value_or(position) != position)
        onValueChanged.Raise(position);
}

} // namespace Orvane::Engine
