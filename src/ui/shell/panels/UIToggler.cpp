#include "ui/shell/panels/UIToggler.h"

#include "ui/shell/panels/UIKeys.h"

namespace Orvane {

void UIToggler::Describe(TypeBuilder<UIToggler>& type) {
    type.Field("ui", &UIToggler::ui);
    type.Field("keyCode", &UIToggler::keyCode);
    type.Field("buttonName", &UIToggler::buttonName);
}

void UIToggler::Update() {
    if (ui && (UIKeys::WasButtonPressed(buttonName) || UIKeys::WasKeyPressed(keyCode)) &&
        !GenericUtils::IsFocusInputField())
        ui->Toggle();
}

} // namespace Orvane
