#pragma once

#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// Full-screen pages, one at a time, with a way back through those that were opened.
class UIHistory : public Component {
public:
    /// Shown while the history is empty.
    Ref<UIBase> firstUI;

    static void Describe(TypeBuilder<UIHistory>& type);

    void Next(UIBase* ui);
    void Back();
    void ClearHistory();

protected:
    void OnCreate() override { ShowCurrent(); }

private:
    UIBase* Current() const { return _uiStack.empty() ? firstUI : _uiStack.back(); }
    void ShowCurrent();
    void PopAndHide();

    std::vector<Ref<UIBase>> _uiStack;
};

} // namespace Orvane
