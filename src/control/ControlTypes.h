#pragma once

namespace Orvane {

/// Makes the controllers, cameras and on-screen controls known to content.
void RegisterControlTypes();
void ResetControl();

} // namespace Orvane
