#include "ui/shell/panels/UIWindow.h"

#include "engine/graphics/Screen.h"

namespace Orvane {

void UIWindow::Describe(TypeBuilder<UIWindow>& type) {
    type.Field("onClose", &UIWindow::onClose);
    type.Operation("Close", &UIWindow::Hide);
}

void UIWindow::Hide() {
    if (onClose.HasListeners())
        onClose.Raise();
    else
        UIStackEntry::Hide();
    // The close key has taken it off the stack, but it may have chosen to stay.
    if (IsActiveAndEnabled())
        MoveToTopOfStack();
}

void UIWindow::OnPressInside(const PointerEvent& event) {
    Owner().MoveToLastSibling();
    MoveToTopOfStack();
}

void UIWindow::MoveToTopOfStack() {
    UIStackManager::Remove(*this);
    UIStackManager::Add(*this);
}

void UIWindowGrip::Describe(TypeBuilder<UIWindowGrip>& type) {
    type.Field("window", &UIWindowGrip::window);
}

void UIWindowGrip::OnBeginDrag(const PointerEvent& event) {
    if (window)
        _pointerToWindow = Vector2(window->Position()) - event.pressPosition;
}

void UIWindowGrip::OnDrag(const PointerEvent& event) {
    if (!window || event.button != Engine::PointerButton::Left)
        return;
    const Rect grip = UiRect::Of(Owner()).WorldRect();
    const Vector2 wanted = event.position + _pointerToWindow - Vector2(window->Position());
    const Vector2 move = glm::max(glm::min(wanted, Vector2(Engine::Screen::Size()) - grip.Max()), -grip.Min());
    window->SetPosition(window->Position() + Math::ToVector3(move));
}

} // namespace Orvane
