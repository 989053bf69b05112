#include "ui/shell/panels/UIClick.h"

namespace Orvane {

void UIClick::Describe(TypeBuilder<UIClick>& type) {
    type.Field("onLeftClick", &UIClick::onLeftClick);
    type.Field("onMiddleClick", &UIClick::onMiddleClick);
    type.Field("onRightClick", &UIClick::onRightClick);
}

void UIClick::OnPointerClick(const PointerEvent& event) {
    switch (event.button) {
    case Engine::PointerButton::Left:
        return onLeftClick.Raise();
    case Engine::PointerButton::Middle:
        return onMiddleClick.Raise();
    case Engine::PointerButton::Right:
        return onRightClick.Raise();
    }
}

} // namespace Orvane
