/*
 * Follows one finger or mouse button and reports to listeners what it does. MoveTo comes first, as
 * the other steps read the position, delta and hit that it stores in the event. Press fixes who
 * receives the press, the click and the drag; Drag turns the press into a drag once it has moved
 * enough; Release settles click and drop and forgets the receivers.
 */
#include "engine/widgets/events/Pointer.h"

#include "engine/base/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/widgets/controls/Selectable.h"

namespace Orvane::Engine {
namespace {

constexpr double DOUBLE_CLICK_SECONDS = 0.35;

/// How far a press may wander and still be a click. It grows with the screen, whose pixels then are smaller.
float DragThreshold() {
    // 12 pixels on a screen 1080 high; at 720 and below, the minimum of 8 applies.
    return std::max(8.0f, static_cast<float>(Screen::Height()) / 90);
}

} // namespace

Pointer::Pointer(int id, PointerButton button) : _event{.pointerId = id, .button = button} {}

void Pointer::MoveTo(Vector2 position, SceneObject* hit) {
    _event.delta = position - _event.position;
    _event.position = position;
    _event.hit = hit;
}

void Pointer::UpdateHover() {
    std::vector<Ref<SceneObject>> hovered;
    for (SceneObject* object = _event.hit; object; object = object->Parent())
        hovered.emplace_back(object);
    // Only differences between the old and new chains are reported, so moving from a child to its
    // sibling sends nothing to their common parents.
    const std::vector<Ref<SceneObject>> before = std::exchange(_hovered, hovered);
    for (const Ref<SceneObject>& object : before) {
        if (!Contains(hovered, object))
            NotifyListeners<IHoverListener>(object, [&](auto& listener) { listener.OnPointerExit(_event); });
    }
    for (const Ref<SceneObject>& object : hovered) {
        if (!Contains(before, object))
            NotifyListeners<IHoverListener>(object, [&](auto& listener) { listener.OnPointerEnter(_event); });
    }
}

void Pointer::Press(EventSystem& system) {
    // Compares with the previous press, so this must precede the updates below. Three quick
    // presses on one spot count 1, 2, 3.
    const bool repeats = Time::UnscaledNow() - _pressTime < DOUBLE_CLICK_SECONDS &&
                         Math::Distance(_event.position, _event.pressPosition) < DragThreshold();
    _event.clickCount = repeats ? _event.clickCount + 1 : 1;
    _pressTime = Time::UnscaledNow();
    _event.pressPosition = _event.position;
    _event.delta = {};
    _event.dragged = FindListenerObject<IDragListener>(_event.hit);
    // An object that only hears clicks also ends the search, which keeps a press listener above it
    // from reacting to a press on its child.
    _pressed = FindListenerObject<IPressListener, IClickListener>(_event.hit);
    _clickable = FindListenerObject<IClickListener>(_event.hit);

    // A press outside the selected object deselects it, before OnPointerDown gives the pressed
    // control its turn.
    if (FindListenerObject<ISelectionListener>(_event.hit) != system.Selected())
        system.SetSelected(nullptr, true);
    for (SceneObject* object = _event.hit; object; object = object->Parent())
        NotifyListeners<IPressObserver>(object, [&](auto& observer) { observer.OnPressInside(_event); });
    NotifyListeners<IPressListener>(_pressed, [&](auto& listener) { listener.OnPointerDown(_event); });
}

bool Pointer::HasLeftDragThreshold() const {
    // A single listener that does not wait is enough to start the drag with the first movement.
    bool waits = true;
    NotifyListeners<IDragListener>(_event.dragged, [&](auto& listener) { waits &= listener.WaitsForDragThreshold(); });
    return !waits || Math::Distance(_event.position, _event.pressPosition) >= DragThreshold();
}

void Pointer::Drag() {
    if (!_event.dragged || _event.delta == Vector2())
        return;
    if (!_isDragging) {
        if (!HasLeftDragThreshold())
            return;
        _isDragging = true;
        // A drag rules out a click. A press on another object ends now, while one on the dragged
        // object lasts until the release.
        _clickable = nullptr;
        if (_pressed != _event.dragged)
            EndPress();
        // Includes the way to the threshold, so nothing is lost: pressed at x = 100 and begun at
        // 112, the delta is 12. The OnDrag that follows carries it too.
        _event.delta = _event.position - _event.pressPosition;
        NotifyListeners<IDragListener>(_event.dragged, [&](auto& listener) { listener.OnBeginDrag(_event); });
    }
    NotifyListeners<IDragListener>(_event.dragged, [&](auto& listener) { listener.OnDrag(_event); });
}

void Pointer::EndPress() {
    // Cleared before the call, so that a press is ended only once.
    NotifyListeners<IPressListener>(std::exchange(_pressed, nullptr),
                                    [&](auto& listener) { listener.OnPointerUp(_event); });
}

void Pointer::Release() {
    EndPress();
    SceneObject* clickable = std::exchange(_clickable, nullptr);
    // A click needs the same nearest click listener now as at the press. If both are null, nobody
    // is notified.
    if (clickable == FindListenerObject<IClickListener>(_event.hit))
        NotifyListeners<IClickListener>(clickable, [&](auto& listener) { listener.OnPointerClick(_event); });
    if (std::exchange(_isDragging, false) && _event.dragged) {
        SceneObject* target = FindListenerObject<IDropListener>(_event.hit);
        NotifyListeners<IDropListener>(target, [&](auto& listener) { listener.OnDrop(_event); });
        NotifyListeners<IDragListener>(_event.dragged, [&](auto& listener) { listener.OnEndDrag(_event); });
    }
    _event.dragged = nullptr;
}

void Pointer::Cancel() {
    // Without a hit, Release finds no object to click or drop on but still ends the press and the
    // drag, and UpdateHover sends an exit to all that was hovered.
    _event.hit = nullptr;
    Release();
    UpdateHover();
}

void Pointer::Scroll(Vector2 notches) {
    // Works on a copy, so that the scroll amount does not linger in later events.
    PointerEvent event = _event;
    event.scroll = notches;
    SceneObject* target = FindListenerObject<IScrollListener>(event.hit);
    NotifyListeners<IScrollListener>(target, [&](auto& listener) { listener.OnScroll(event); });
}

} // namespace Orvane::Engine
