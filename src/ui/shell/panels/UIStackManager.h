#pragma once

#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// Puts the panel on its object on the stack of windows each time that it is enabled.
class UIStackEntry : public Component {
public:
    virtual void Hide();

protected:
    void OnEnable() override;
};

/// Closes the window that was opened last when the close button is pressed. All managers share one stack.
class UIStackManager : public Component {
public:
    std::string closeButtonName = "CloseUI";
    /// The close button was pressed with no window open, as when Escape opens the game menu.
    Event<> onNothingToClose;

    static void Describe(TypeBuilder<UIStackManager>& type);

    static void Add(UIStackEntry& entry);
    static void Remove(UIStackEntry& entry);
    static void Clear();

protected:
    void OnCreate() override { Clear(); }
    void Update() override;
};

} // namespace Orvane
