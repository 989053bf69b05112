/*
 * Shows a message with a chosen set of buttons and closes it after the player's answer. Show
 * stores the options, and the click handlers take their actions from there, so a click belongs to
 * the latest message.
 */
#include "ui/shell/dialogs/UIMessageDialog.h"

namespace Orvane {

void UIMessageDialog::Describe(TypeBuilder<UIMessageDialog>& type) {
    type.Base<UIDialog>();
    type.Field("buttonOkay", &UIMessageDialog::buttonOkay);
    type.Field("buttonYes", &UIMessageDialog::buttonYes);
    type.Field("buttonNo", &UIMessageDialog::buttonNo);
    type.Field("buttonCancel", &UIMessageDialog::buttonCancel);
    type.Operation("OnClickClose", &UIMessageDialog::OnClickClose);
}

void UIMessageDialog::Show(std::string_view title, std::string_view description, MessageDialogOptions options) {
    BeginShowing(title, description);
    SetShowButtonOkay(options.showButtonOkay);
    SetShowButtonYes(options.showButtonYes);
    SetShowButtonNo(options.showButtonNo);
    SetShowButtonCancel(options.showButtonCancel);
    _options = std::move(options);
    Show();
}

void UIMessageDialog::OnClickClose() {
    // Cancel is preferred to No, and No to Okay. A message made by YesOrNo is therefore closed as
    // No. Where Yes is offered without No or Cancel, closing only hides the dialog, so it never
    // counts as agreement.
    if (_options.showButtonCancel)
        OnClickCancel();
    else if (_options.showButtonNo)
        OnClickNo();
    else if (_options.showButtonOkay && !_options.showButtonYes)
        OnClickOkay();
    else
        Hide();
}

void UIMessageDialog::OnEnable() {
    const auto bind = [this](Button* button, void (UIMessageDialog::*handler)()) {
        if (button)
            button->onClick.Add(this, handler);
    };
    bind(buttonOkay, &UIMessageDialog::OnClickOkay);
    bind(buttonYes, &UIMessageDialog::OnClickYes);
    bind(buttonNo, &UIMessageDialog::OnClickNo);
    bind(buttonCancel, &UIMessageDialog::OnClickCancel);
}

} // namespace Orvane
