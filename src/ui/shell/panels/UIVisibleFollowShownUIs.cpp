#include "ui/shell/panels/UIVisibleFollowShownUIs.h"

namespace Orvane {

void UIVisibleFollowShownUIs::Describe(TypeBuilder<UIVisibleFollowShownUIs>& type) {
    type.Field("conditionUIs", &UIVisibleFollowShownUIs::conditionUIs);
    type.Field("showingUIs", &UIVisibleFollowShownUIs::showingUIs);
}

void UIVisibleFollowShownUIs::Update() {
    const bool isAnyVisible = std::ranges::any_of(conditionUIs, [](UIBase* ui) { return ui && ui->IsVisible(); });
    for (UIBase* ui : showingUIs) {
        if (ui)
            ui->SetVisible(isAnyVisible);
    }
}

} // namespace Orvane
