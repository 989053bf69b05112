#include "ui/shell/panels/UIToggleGroup.h"

namespace Orvane {

void UIToggleGroup::Describe(TypeBuilder<UIToggleGroup>& type) {
    type.Field("uis", &UIToggleGroup::uis);
}

void UIToggleGroup::OnEnable() {
    for (UIBase* ui : uis) {
        if (ui)
            ui->onShowWithObject.Add(this, &UIToggleGroup::HideAllBut);
    }
}

void UIToggleGroup::OnDisable() {
    for (UIBase* ui : uis) {
        if (ui)
            ui->onShowWithObject.RemoveAll(this);
    }
}

void UIToggleGroup::HideAllBut(UIBase* shown) {
    for (UIBase* ui : uis) {
        if (ui && ui != shown)
            ui->Hide();
    }
}

} // namespace Orvane
