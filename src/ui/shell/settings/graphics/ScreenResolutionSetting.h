#pragma once

#include "engine/graphics/Screen.h"
#include "engine/widgets/controls/Dropdown.h"
#include "engine/widgets/graphics/Label.h"
#include "ui/shell/settings/graphics/IGraphicSetting.h"

namespace Orvane::GraphicSettings {

/// Offers the display's resolutions in a dropdown, or in a text between a previous and a next button.
class ScreenResolutionSetting : public BaseGraphicSetting {
public:
    static constexpr std::string_view SAVE_KEY_SCREEN_WIDTH = "GRAPHIC_SETTING_SCREEN_WIDTH";
    static constexpr std::string_view SAVE_KEY_SCREEN_HEIGHT = "GRAPHIC_SETTING_SCREEN_HEIGHT";
    static constexpr std::string_view SAVE_KEY_REFRESH_RATE = "GRAPHIC_SETTING_REFRESH_RATE";

    Ref<Engine::Dropdown> dropdown;
    Ref<Engine::Dropdown> advancedDropdown;
    Ref<Engine::Label> text;
    Ref<Engine::Label> advancedText;
    /// Of width, height and refresh rate.
    std::string format = "{0}x{1} @ {2}Hz";
    /// For the entry that is added when the screen's size is not among those listed.
    std::string customFormat = "{0}x{1} @ {2}Hz (Custom)";

    static void Describe(TypeBuilder<ScreenResolutionSetting>& type);
    static void Load();

    void UpdateOptions();
    void OnValueChanged(int32_t value);
    void OnClickPrevious() { OnValueChanged(_currentSetting - 1); }
    void OnClickNext() { OnValueChanged(_currentSetting + 1); }
    void Apply() override;

protected:
    void OnStart() override;
    void Update() override;

private:
    std::string OptionText(int index) const;
    void ShowOptions() const;
    void ShowText() const;

    Engine::FullScreenMode _dirtyFullScreenMode{};
    std::vector<Engine::Resolution> _resolutions;
    bool _hasCustomResolution = false;
    int32_t _currentSetting = -1;
};

} // namespace Orvane::GraphicSettings
