#pragma once

namespace Orvane {

/// Makes the gameplay HUD's components known to content.
void RegisterHudTypes();

} // namespace Orvane
