#pragma once

#include "ui/shell/dialogs/UIDialog.h"

namespace Orvane {

/// The buttons of a message, and what each does before the dialog closes.
struct MessageDialogOptions {
    bool showButtonOkay = true;
    bool showButtonYes = false;
    bool showButtonNo = false;
    bool showButtonCancel = false;
    std::function<void()> onClickOkay;
    std::function<void()> onClickYes;
    std::function<void()> onClickNo;
    std::function<void()> onClickCancel;

    /// A question with Yes and No.
    static MessageDialogOptions YesOrNo(std::function<void()> onYes, std::function<void()> onNo = {}) {
        return {false, true, true, false, {}, std::move(onYes), std::move(onNo)};
    }
};

/// A notice or a question. Showing it again replaces the one before, whose actions are dropped.
class UIMessageDialog : public UIDialog {
public:
    Ref<Button> buttonOkay;
    Ref<Button> buttonYes;
    Ref<Button> buttonNo;
    Ref<Button> buttonCancel;

    static void Describe(TypeBuilder<UIMessageDialog>& type);

    using UIDialog::Show;
    void Show(std::string_view title, std::string_view description, MessageDialogOptions options = {});

    bool ShowButtonOkay() const { return IsShown(buttonOkay); }
    bool ShowButtonYes() const { return IsShown(buttonYes); }
    bool ShowButtonNo() const { return IsShown(buttonNo); }
    bool ShowButtonCancel() const { return IsShown(buttonCancel); }
    void SetShowButtonOkay(bool show) { SetShown(buttonOkay, show); }
    void SetShowButtonYes(bool show) { SetShown(buttonYes, show); }
    void SetShowButtonNo(bool show) { SetShown(buttonNo, show); }
    void SetShowButtonCancel(bool show) { SetShown(buttonCancel, show); }

    void OnClickOkay() { Answer(_options.onClickOkay); }
    void OnClickYes() { Answer(_options.onClickYes); }
    void OnClickNo() { Answer(_options.onClickNo); }
    void OnClickCancel() { Answer(_options.onClickCancel); }
    /// For the close button and key: the mildest answer on offer, so that nobody is left waiting for one.
    void OnClickClose();

protected:
    void OnEnable() override;

private:
    static bool IsShown(const Button* button) { return button && button->Owner().IsActiveSelf(); }
    static void SetShown(Button* button, bool show) { SetActive(button ? &button->Owner() : nullptr, show); }

    MessageDialogOptions _options;
};

} // namespace Orvane
