/*
 * Holds a value that the pointer, the keys or a caller moves along a track, whichever way the
 * track runs. Derived classes decide what a value may be, what a share of the track means and how
 * it looks; here screen points become shares, key presses become steps, and both axis and reversal
 * are worked out from the direction.
 */
#include "engine/widgets/controls/TrackControl.h"

namespace Orvane::Engine {

void TrackControl::Describe(TypeBuilder<TrackControl>& type) {
    type.Base<Selectable>();
    type.Field("value", &TrackControl::_value);
    type.Field("direction", &TrackControl::direction);
    type.Field("handle", &TrackControl::handle);
    type.Field("onValueChanged", &TrackControl::onValueChanged);
    type.Operation("SetValue", &TrackControl::SetValue);
    type.Operation("SetValueWithoutNotify", &TrackControl::SetValueWithoutNotify);
}

void TrackControl::SetValue(float value) {
    const float before = _value;
    SetValueWithoutNotify(value);
    // Compares what Admit made of the value, so a request that ends at the old value raises
    // nothing.
    if (_value != before)
        onValueChanged.Raise(_value);
}

void TrackControl::SetValueWithoutNotify(float value) {
    // NaN is unequal even to itself; if it were stored, SetValue would report a change on each
    // call.
    _value = Admit(std::isnan(value) ? 0 : value);
    if (IsCreated())
        ShowValue();
}

void TrackControl::OnEnable() {
    Selectable::OnEnable();
    // Admits and shows the value it already has, without raising the event.
    SetValueWithoutNotify(_value);
}

void TrackControl::Span(SceneObject* part, float from, float to) const {
    if (!part)
        return;
    UiRect& rect = UiRect::Of(*part);
    Vector2 min = rect.AnchorMin();
    Vector2 max = rect.AnchorMax();
    // A reversed track mirrors the span: 0 to 0.25 becomes 0.75 to 1.
    min[Axis()] = IsReversed() ? 1 - to : from;
    max[Axis()] = IsReversed() ? 1 - from : to;
    rect.SetAnchors(min, max);
}

float TrackControl::ShareAt(Vector2 screenPoint) const {
    UiRect& track = handle && handle->Parent() ? UiRect::Of(*handle->Parent()) : Area();
    const Rect rect = track.LocalRect();
    // The floor of 1 avoids a division by zero on a track without length. The share is not
    // clamped, so a drag past the ends gives less than 0 or more than 1.
    const float share = (track.ScreenToLocal(screenPoint) - rect.Min())[Axis()] / std::max(rect.Size()[Axis()], 1.0f);
    return IsReversed() ? 1 - share : share;
}

bool TrackControl::IsAlongTrack(NavigationDirection toward) const {
    return Axis() == (toward == NavigationDirection::Left || toward == NavigationDirection::Right ? 0 : 1);
}

Selectable* TrackControl::FindNeighbour(NavigationDirection toward) {
    // Reporting no neighbour along the track is what lets OnMove change the value instead of
    // moving on.
    const bool changesValue = navigation.mode == NavigationSetting::Mode::Automatic && IsAlongTrack(toward);
    return changesValue ? nullptr : Selectable::FindNeighbour(toward);
}

void TrackControl::OnMove(NavigationDirection toward) {
    if (!IsInteractable() || !IsAlongTrack(toward) || FindNeighbour(toward))
        return Selectable::OnMove(toward);
    const bool isForward = toward == NavigationDirection::Right || toward == NavigationDirection::Up;
    // On a track from right to left, Left is not forward but the track is reversed, so the value
    // grows.
    SetValue(_value + (isForward != IsReversed() ? KeyStep() : -KeyStep()));
}

void TrackControl::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (Accepts(event))
        Grab(ShareAt(event.position));
}

void TrackControl::OnDrag(const PointerEvent& event) {
    if (Accepts(event))
        DragTo(ShareAt(event.position));
}

} // namespace Orvane::Engine
