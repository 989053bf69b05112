#pragma once

#include "ui/shell/panels/UIStackManager.h"

namespace Orvane {

/// Makes a panel behave as a window: a press brings it to the front, and the close button shuts the frontmost.
class UIWindow : public UIStackEntry, public Engine::IPressObserver {
public:
    /// What closing it does, where that is more than hiding its panel.
    Event<> onClose;

    static void Describe(TypeBuilder<UIWindow>& type);

    void Hide() override;
    void OnPressInside(const PointerEvent& event) override;

protected:
    /// Unlike a plain entry it leaves the stack, so no press of the close button is spent on a window that is shut.
    void OnDisable() override { UIStackManager::Remove(*this); }

private:
    void MoveToTopOfStack();
};

/// Lets a window be dragged by this element, but never so far that the element leaves the screen.
class UIWindowGrip : public Component, public Engine::IDragListener {
public:
    Ref<SceneObject> window;

    static void Describe(TypeBuilder<UIWindowGrip>& type);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    Vector2 _pointerToWindow;
};

} // namespace Orvane
