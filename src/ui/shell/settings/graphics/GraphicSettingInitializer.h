#pragma once

namespace Orvane::GraphicSettings::GraphicSettingInitializer {

/// Restores every stored graphics value. The program calls it once, before the first scene loads.
void Initialize();

} // namespace Orvane::GraphicSettings::GraphicSettingInitializer
