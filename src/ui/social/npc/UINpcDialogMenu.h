#pragma once

#include "core/presentation/INpcDialogView.h"
#include "ui/shell/lists/UISelectionEntry.h"
#include "ui/shell/wrappers/TextWrapper.h"

namespace Orvane {

class UINpcDialog;

/// A button of the dialog window, which tells the server what the player chose.
class UINpcDialogMenu : public UISelectionEntry<UINpcDialogMenuAction> {
public:
    Ref<TextWrapper> uiTextTitle;
    Ref<Picture> imageIcon;
    /// The window that made it.
    Ref<UINpcDialog> uiNpcDialog;

    static void Describe(TypeBuilder<UINpcDialogMenu>& type);

    void OnClickMenu();

protected:
    void UpdateData() override;
};

} // namespace Orvane
