#pragma once

#include "engine/base/Log.h"
#include "engine/scene/Component.h"

namespace Orvane::Engine {

/// A touch counts as the left button.
enum class PointerButton { Left, Right, Middle };

/// What a finger, or the mouse with one of its buttons, is doing. Positions are screen pixels.
struct PointerEvent {
    /// A touch's id, from 0. The mouse has -1, -2 and -3 for its left, right and middle button.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    /// Since the last event; at the beginning of a drag, since the press.
    Vector2 delta;
    Vector2 pressPosition;
    /// In notches of the wheel.
    Vector2 scroll;
    /// 2 for the second of two quick presses, and so on.
    int clickCount = 0;
    /// The object of the frontmost target under the pointer.
    Ref<SceneObject> hit;
    /// The object that receives the drag of this press, if there is to be one.
    Ref<SceneObject> dragged;

    bool IsTouch() const { return pointerId >= 0; }
};

/// Where a key or a stick sends the selection.
enum class NavigationDirection { Left, Right, Up, Down };

// A pointer event goes to the nearest object, from the one hit upward, with an enabled listener of its kind, and there
// to every such listener. Whoever received a press or the beginning of a drag receives the rest, wherever it goes.

/// Hears a press and its end. A press also ends when it turns into the drag of another object.
class IPressListener {
public:
    virtual ~IPressListener() = default;
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}
};

/// Hears of every press on or below its object, whoever receives it.
class IPressObserver {
public:
    virtual ~IPressObserver() = default;
    virtual void OnPressInside(const PointerEvent& event) = 0;
};

/// Hears a press that ends on the same object without having become a drag.
class IClickListener {
public:
    virtual ~IClickListener() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Hears a pointer come over and leave its object or anything below it.
class IHoverListener {
public:
    virtual ~IHoverListener() = default;
    virtual void OnPointerEnter(const PointerEvent& event) {}
    virtual void OnPointerExit(const PointerEvent& event) {}
};

/// Hears a press that moves.
class IDragListener {
public:
    virtual ~IDragListener() = default;
    /// False for a control that follows the very first movement, such as a slider.
    virtual bool WaitsForDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) {}
};

/// Hears a drag being let go over it, before the dragged object hears the end.
class IDropListener {
public:
    virtual ~IDropListener() = default;
    virtual void OnDrop(const PointerEvent& event) = 0;
};

/// Hears the wheel.
class IScrollListener {
public:
    virtual ~IScrollListener() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

/// Hears its object become and cease to be the selected one, and meanwhile the keys and the gamepad.
class ISelectionListener {
public:
    virtual ~ISelectionListener() = default;
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    /// Once a frame while selected, before navigation. True keeps this frame's keys from navigating.
    virtual bool TakeKeys() { return false; }
    virtual void OnMove(NavigationDirection direction) {}
    virtual void OnSubmit() {}
    virtual void OnCancel() {}
};

/// Calls every enabled listener of one kind on an object, which may be null. An exception is logged.
template <class Listener>
void NotifyListeners(SceneObject* object, auto call) {
    if (!object)
        return;
    for (Component* component : object->GetComponents<Component>()) {
        if (Listener* listener = component->IsActiveAndEnabled() ? Cast<Listener>(component) : nullptr)
            Log::Guard("EventSystem", [&] { call(*listener); });
    }
}

/// The nearest object, from `object` upward, with an enabled listener of one of the kinds.
template <class... Listener>
SceneObject* FindListenerObject(SceneObject* object) {
    const auto listens = [](const std::unique_ptr<Component>& component) {
        return component->IsActiveAndEnabled() && (Cast<Listener>(component.get()) || ...);
    };
    while (object && !std::ranges::any_of(object->Components(), listens))
        object = object->Parent();
    return object;
}

} // namespace Orvane::Engine
