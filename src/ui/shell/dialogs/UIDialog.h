#pragma once

#include "ui/shell/panels/UIBase.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

/// What the message and the input dialog share: a title, a description, and closing after the player's answer.
class UIDialog : public UIBase {
public:
    Ref<TextWrapper> uiTextTitle;
    Ref<TextWrapper> uiTextDescription;

    static void Describe(TypeBuilder<UIDialog>& type);

    std::string Title() const { return uiTextTitle ? uiTextTitle->GetText() : ""; }
    void SetTitle(std::string_view title) { SetText(uiTextTitle, title); }
    std::string Description() const { return uiTextDescription ? uiTextDescription->GetText() : ""; }
    void SetDescription(std::string_view description) { SetText(uiTextDescription, description); }

protected:
    /// Replaces whatever was being asked.
    void BeginShowing(std::string_view title, std::string_view description);
    /// Runs the action and then hides, unless the action has asked something new with this same dialog.
    /// It is taken by value because asking again replaces the stored one.
    void Answer(std::function<void()> action);

private:
    uint64_t _showings = 0;
};

} // namespace Orvane
