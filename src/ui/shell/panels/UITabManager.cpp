#include "ui/shell/panels/UITabManager.h"

#include "ui/shell/panels/UIKeys.h"

namespace Orvane {

void UITabManager::TabData::Describe(TypeBuilder<TabData>& type) {
    type.Field("uiContent", &TabData::uiContent);
    type.Field("toggle", &TabData::toggle);
}

void UITabManager::Describe(TypeBuilder<UITabManager>& type) {
    type.Base<UIBase>();
    type.Field("tabs", &UITabManager::tabs);
    type.Field("prevTabButtonName", &UITabManager::prevTabButtonName);
    type.Field("nextTabButtonName", &UITabManager::nextTabButtonName);
}

void UITabManager::OnCreate() {
    SetupToggles();
    UIBase::OnCreate();
    // One that starts out visible is never shown, and would have all its pages up at once.
    if (IsVisible())
        ShowTab(currentTabIndex, true);
}

void UITabManager::OnShow() {
    SetupToggles();
    ShowTab(0, true);
}

void UITabManager::SetupToggles() {
    if (std::exchange(_alreadySetup, true))
        return;
    auto* group = GetComponent<Engine::ToggleGroup>();
    for (int index = 0; index < Count(tabs); ++index) {
        const auto& [page, toggle] = tabs[index];
        if (!page || !toggle)
            continue;
        toggle->onValueChanged.Add(page.Get(), &UIBase::SetVisible);
        // The two buttons go on from the page that is showing, also when it was chosen with the pointer.
        toggle->onValueChanged.Add(this,
                                   [this, index](bool isOn) { currentTabIndex = isOn ? index : currentTabIndex; });
        toggle->SetGroup(group);
    }
}

void UITabManager::ShowTab(int index, bool force) {
    if (tabs.empty())
        return;
    currentTabIndex = index < 0 ? Count(tabs) - 1 : index < Count(tabs) ? index : 0;
    if (!force) {
        if (Engine::Toggle* toggle = tabs[currentTabIndex].toggle)
            toggle->SetIsOn(true);
        return;
    }
    for (int i = 0; i < Count(tabs); ++i) {
        if (tabs[i].toggle)
            tabs[i].toggle->SetIsOnWithoutNotify(i == currentTabIndex);
        if (tabs[i].uiContent)
            tabs[i].uiContent->SetVisible(i == currentTabIndex);
    }
}

void UITabManager::Update() {
    // The buttons may well be letters.
    if (GenericUtils::IsFocusInputField())
        return;
    if (UIKeys::WasButtonPressed(prevTabButtonName))
        ShowTab(currentTabIndex - 1, false);
    if (UIKeys::WasButtonPressed(nextTabButtonName))
        ShowTab(currentTabIndex + 1, false);
}

} // namespace Orvane
