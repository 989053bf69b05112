#pragma once

#include "ui/shell/panels/UIBase.h"

namespace Orvane {

/// A panel of pages, switched by their toggles and by two buttons. It always opens on the first.
class UITabManager : public UIBase {
public:
    /// A page and its tab.
    struct TabData {
        Ref<UIBase> uiContent;
        Ref<Engine::Toggle> toggle;

        static void Describe(TypeBuilder<TabData>& type);
    };

    std::vector<TabData> tabs;
    std::string prevTabButtonName = "TabLeft";
    std::string nextTabButtonName = "TabRight";
    int currentTabIndex = 0;

    static void Describe(TypeBuilder<UITabManager>& type);

    /// An index beyond one end means the other. With `force` every page is put right, and no toggle is heard.
    void ShowTab(int index, bool force);
    void OnShow() override;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void SetupToggles();

    bool _alreadySetup = false;
};

} // namespace Orvane
