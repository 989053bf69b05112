/*
 * Registers the widget and manager classes of the settings screens with the engine's type
 * registry, audio first and then graphics.
 */
#include "ui/shell/settings/SettingsTypes.h"

#include "ui/shell/settings/audio/AudioSettingManager.h"
#include "ui/shell/settings/audio/AudioWidgets.h"
#include "ui/shell/settings/graphics/ChoiceSettings.h"
#include "ui/shell/settings/graphics/GraphicSettingManager.h"
#include "ui/shell/settings/graphics/QualityLevelSettingIncreaseButton.h"
#include "ui/shell/settings/graphics/ScreenResolutionSetting.h"
#include "ui/shell/settings/graphics/SliderSettings.h"

namespace Orvane {

// A new settings widget has to join one of these lists before content can use it.
void RegisterSettingsTypes() {
    using namespace GraphicSettings;
    Engine::Types::Register<AudioSlider, AudioToggle, AudioText, AudioSettingManager>();
    // ChoiceSetting, the base of all nine, is not listed: IsCurrent and Choose are pure virtual in
    // it, so no object of it can exist.
    Engine::Types::Register<QualityLevelSetting, FullScreenSetting, AnisotropicFilteringSetting, AntiAliasingSetting,
                            TextureQualitySetting, ShadowsSetting, SoftParticlesSetting,
                            RealtimeReflectionProbesSetting, TargetFramerateSetting>();
    Engine::Types::Register<ShadowDistanceSetting, ResolutionScalingSetting, ScreenResolutionSetting,
                            QualityLevelSettingIncreaseButton, GraphicSettingManager>();
}

} // namespace Orvane
