#include "ui/shell/panels/UIHistory.h"

namespace Orvane {

void UIHistory::Describe(TypeBuilder<UIHistory>& type) {
    type.Field("firstUI", &UIHistory::firstUI);
    type.Operation("Next", &UIHistory::Next);
    type.Operation("Back", &UIHistory::Back);
    type.Operation("ClearHistory", &UIHistory::ClearHistory);
}

void UIHistory::Next(UIBase* ui) {
    if (!ui)
        return;
    if (UIBase* current = Current())
        current->Hide();
    _uiStack.emplace_back(ui);
    ui->Show();
}

void UIHistory::Back() {
    if (!_uiStack.empty())
        PopAndHide();
    ShowCurrent();
}

void UIHistory::ClearHistory() {
    while (!_uiStack.empty())
        PopAndHide();
    ShowCurrent();
}

void UIHistory::ShowCurrent() {
    if (UIBase* current = Current())
        current->Show();
}

void UIHistory::PopAndHide() {
    UIBase* top = _uiStack.back();
    _uiStack.pop_back();
    if (top)
        top->Hide();
}

} // namespace Orvane
