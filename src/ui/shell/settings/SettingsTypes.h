#pragma once

namespace Orvane {

/// Makes the widgets of the volume and graphics settings known to content.
void RegisterSettingsTypes();

} // namespace Orvane
