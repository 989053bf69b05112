/*
 * Keeps a list of resolutions and an index into it, which the dropdowns, labels and step buttons
 * share. UpdateOptions rebuilds both at start and after a change of full-screen mode.
 * OnValueChanged moves the index, and Apply stores the chosen entry and hands it to the screen. A
 * size that the list lacks gets an entry of its own, which stays last until another is applied.
 */
#include "ui/shell/settings/graphics/ScreenResolutionSetting.h"

#include "engine/base/Preferences.h"

namespace Orvane::GraphicSettings {

namespace Preferences = Engine::Preferences;
namespace Screen = Engine::Screen;

void ScreenResolutionSetting::Describe(TypeBuilder<ScreenResolutionSetting>& type) {
    type.Base<BaseGraphicSetting>();
    type.Field("dropdown", &ScreenResolutionSetting::dropdown);
    type.Field("advancedDropdown", &ScreenResolutionSetting::advancedDropdown);
    type.Field("text", &ScreenResolutionSetting::text);
    type.Field("advancedText", &ScreenResolutionSetting::advancedText);
    type.Field("format", &ScreenResolutionSetting::format);
    type.Field("customFormat", &ScreenResolutionSetting::customFormat);
    type.Operation("UpdateOptions", &ScreenResolutionSetting::UpdateOptions);
    type.Operation("OnValueChanged", &ScreenResolutionSetting::OnValueChanged);
    type.Operation("OnClickPrevious", &ScreenResolutionSetting::OnClickPrevious);
    type.Operation("OnClickNext", &ScreenResolutionSetting::OnClickNext);
}

void ScreenResolutionSetting::Load() {
    // A partly stored resolution is ignored: the three values are used together or not at all.
    if (!std::ranges::all_of(std::array{SAVE_KEY_SCREEN_WIDTH, SAVE_KEY_SCREEN_HEIGHT, SAVE_KEY_REFRESH_RATE},
                             Preferences::Has))
        return;
    Screen::SetResolution({Preferences::GetInt(SAVE_KEY_SCREEN_WIDTH), Preferences::GetInt(SAVE_KEY_SCREEN_HEIGHT),
                           Preferences::GetInt(SAVE_KEY_REFRESH_RATE)});
}

void ScreenResolutionSetting::UpdateOptions() {
    _resolutions = Screen::Resolutions();
    _currentSetting = -1;
    for (int i = 0; i < Count(_resolutions); ++i) {
        // With no stored rate each entry is compared with its own, so width and height alone
        // decide. Several entries may then match, and the last one wins.
        const int32_t rate = Preferences::GetInt(SAVE_KEY_REFRESH_RATE, _resolutions[i].refreshRate);
        if (_resolutions[i] == Engine::Resolution{Screen::Width(), Screen::Height(), rate})
            _currentSetting = i;
    }
    _hasCustomResolution = _currentSetting < 0;
    if (_hasCustomResolution) {
        // With five listed entries the added one gets index 5; with none it gets 0, so the index
        // is valid either way.
        _currentSetting = Count(_resolutions);
        _resolutions.push_back(Screen::DisplayResolution());
    }
    ShowOptions();
    ShowText();
}

void ScreenResolutionSetting::OnValueChanged(int32_t value) {
    // An empty list would give clamp an upper bound of -1, below its lower bound, which it does
    // not allow.
    if (_resolutions.empty())
        return;
    // Stepping stops at both ends: with six entries, -1 becomes 0 and 6 becomes 5.
    _currentSetting = std::clamp(value, 0, Count(_resolutions) - 1);
    ShowText();
    ApplyIfImmediate();
}

void ScreenResolutionSetting::Apply() {
    if (!HasIndex(_resolutions, _currentSetting))
        return;
    const Engine::Resolution chosen = _resolutions[_currentSetting];
    // Once a listed entry is applied the added one goes. It is last, so the index of the chosen
    // entry still holds.
    if (_hasCustomResolution && _currentSetting != Count(_resolutions) - 1) {
        _resolutions.pop_back();
        _hasCustomResolution = false;
        ShowOptions();
    }
    Preferences::SetInt(SAVE_KEY_SCREEN_WIDTH, chosen.width);
    Preferences::SetInt(SAVE_KEY_SCREEN_HEIGHT, chosen.height);
    Preferences::SetInt(SAVE_KEY_REFRESH_RATE, chosen.refreshRate);
    Preferences::Save();
    Screen::SetResolution(chosen);
}

void ScreenResolutionSetting::OnStart() {
    for (Engine::Dropdown* list : {dropdown, advancedDropdown}) {
        if (list)
            list->onValueChanged.Add(this, &ScreenResolutionSetting::OnValueChanged);
    }
    _dirtyFullScreenMode = Screen::Mode();
    UpdateOptions();
}

void ScreenResolutionSetting::Update() {
    // The exchange keeps the new mode while comparing the old one, so one change rebuilds the list
    // once.
    if (std::exchange(_dirtyFullScreenMode, Screen::Mode()) != Screen::Mode())
        UpdateOptions();
}

std::string ScreenResolutionSetting::OptionText(int index) const {
    const bool isCustom = _hasCustomResolution && index == Count(_resolutions) - 1;
    const auto [width, height, refreshRate] = _resolutions[index];
    return Text::Format(isCustom ? customFormat : format, width, height, refreshRate);
}

void ScreenResolutionSetting::ShowOptions() const {
    std::vector<Engine::Dropdown::Option> options;
    for (int i = 0; i < Count(_resolutions); ++i)
        options.push_back({OptionText(i)});
    for (Engine::Dropdown* list : {dropdown, advancedDropdown}) {
        if (!list)
            continue;
        list->SetOptions(options);
        // Set without notice, as OnValueChanged could otherwise apply and store a choice that
        // nobody made.
        list->SetValueWithoutNotify(_currentSetting);
    }
}

void ScreenResolutionSetting::ShowText() const {
    for (Engine::Label* label : {text, advancedText}) {
        if (label)
            label->SetText(OptionText(_currentSetting));
    }
}

} // namespace Orvane::GraphicSettings
