/*
 * Changes the language from a button click or from a toggle going on, then redraws the selection
 * entries that are visible. Both components go through one helper, so the redraw comes after the
 * change in either case.
 */
#include "ui/shell/localization/LanguageSwitches.h"

#include "core/localization/LanguageManager.h"
#include "ui/shell/lists/UISelectionEntry.h"

namespace Orvane {
namespace {

void ChangeLanguageAndRedraw(std::string_view languageKey) {
    LanguageManager::ChangeLanguage(languageKey);
    for (UIBase* ui : World::FindAll<UIBase>()) {
        if (auto* entry = Cast<IUISelectionEntry>(ui); entry && ui->IsVisible())
            entry->ForceUpdate();
    }
}

} // namespace

void OnClickChangeLanguage::Describe(TypeBuilder<OnClickChangeLanguage>& type) {
    type.Field("languageKey", &OnClickChangeLanguage::languageKey);
    type.Operation("OnClick", &OnClickChangeLanguage::OnClick);
}

void OnClickChangeLanguage::OnClick() {
    ChangeLanguageAndRedraw(languageKey);
}

void OnToggleChangeLanguage::Describe(TypeBuilder<OnToggleChangeLanguage>& type) {
    type.Field("languageKey", &OnToggleChangeLanguage::languageKey);
}

void OnToggleChangeLanguage::OnStart() {
    Toggle* toggle = GetComponent<Toggle>();
    if (!toggle)
        return;
    // Set before the handler is added, so showing the initial state does not run OnToggle(). An
    // empty key leaves the toggle off even while the current key is empty too.
    toggle->SetIsOn(!languageKey.empty() && LanguageManager::CurrentLanguageKey() == languageKey);
    toggle->onValueChanged.Add(this, &OnToggleChangeLanguage::OnToggle);
}

void OnToggleChangeLanguage::OnToggle(bool selected) {
    // Going off must not switch anything.
    if (selected)
        ChangeLanguageAndRedraw(languageKey);
}

} // namespace Orvane
