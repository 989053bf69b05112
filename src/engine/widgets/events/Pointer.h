#pragma once

#include "engine/widgets/events/EventSystem.h"

namespace Orvane::Engine {

/// Follows one finger or mouse button, and tells the listeners what it does.
class Pointer {
public:
    explicit Pointer(int id, PointerButton button = PointerButton::Left);

    int Id() const { return _event.pointerId; }
    bool IsOverInterface() const { return _event.hit; }

    /// Begins a frame: where the pointer is, and what is under it.
    void MoveTo(Vector2 position, SceneObject* hit);
    void UpdateHover();
    void Press(EventSystem& system);
    void Drag();
    void Release();
    /// Ends the press and the hover without a click or a drop.
    void Cancel();
    void Scroll(Vector2 notches);

private:
    bool HasLeftDragThreshold() const;
    void EndPress();

    PointerEvent _event;
    /// The hit object and its ancestors.
    std::vector<Ref<SceneObject>> _hovered;
    Ref<SceneObject> _pressed;
    Ref<SceneObject> _clickable;
    double _pressTime = -Math::INFINITE;
    bool _isDragging = false;
};

} // namespace Orvane::Engine
