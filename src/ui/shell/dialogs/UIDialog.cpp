/*
 * Counts every request made of a dialog, so that closing after an answer can tell whether the
 * answer itself asked something new.
 */
#include "ui/shell/dialogs/UIDialog.h"

namespace Orvane {

void UIDialog::Describe(TypeBuilder<UIDialog>& type) {
    type.Base<UIBase>();
    type.Field("uiTextTitle", &UIDialog::uiTextTitle);
    type.Field("uiTextDescription", &UIDialog::uiTextDescription);
}

void UIDialog::BeginShowing(std::string_view title, std::string_view description) {
    ++_showings;
    SetTitle(title);
    SetDescription(description);
}

void UIDialog::Answer(std::function<void()> action) {
    const uint64_t answered = _showings;
    if (action)
        action();
    // An action that calls BeginShowing moves _showings from, say, 3 to 4, and the dialog stays
    // open.
    if (_showings == answered)
        Hide();
}

} // namespace Orvane
