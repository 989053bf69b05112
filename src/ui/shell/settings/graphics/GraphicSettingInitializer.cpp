#include "ui/shell/settings/graphics/GraphicSettingInitializer.h"

#include "ui/shell/settings/graphics/ChoiceSettings.h"
#include "ui/shell/settings/graphics/ScreenResolutionSetting.h"
#include "ui/shell/settings/graphics/SliderSettings.h"

namespace Orvane::GraphicSettings::GraphicSettingInitializer {

void Initialize() {
    FullScreenSetting::Load();
    ScreenResolutionSetting::Load();
    // The level sets all that follows, so it comes before the player's own changes.
    QualityLevelSetting::Load();
    AnisotropicFilteringSetting::Load();
    AntiAliasingSetting::Load();
    TextureQualitySetting::Load();
    ShadowsSetting::Load();
    ShadowDistanceSetting::Load();
    SoftParticlesSetting::Load();
    RealtimeReflectionProbesSetting::Load();
    TargetFramerateSetting::Load();
    ResolutionScalingSetting::Load();
}

} // namespace Orvane::GraphicSettings::GraphicSettingInitializer
