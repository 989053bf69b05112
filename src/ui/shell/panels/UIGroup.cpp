#include "ui/shell/panels/UIGroup.h"

namespace Orvane {

void UIGroup::Describe(TypeBuilder<UIGroup>& type) {
    type.Base<UIBase>();
    type.Field("subSet", &UIGroup::subSet);
}

void UIGroup::Show() {
    for (UIBase* member : subSet) {
        if (member)
            member->Show();
    }
    UIBase::Show();
}

void UIGroup::Hide() {
    for (UIBase* member : subSet) {
        if (member)
            member->Hide();
    }
    UIBase::Hide();
}

} // namespace Orvane
