#pragma once

namespace Orvane {

/// Makes the movement components known to content.
void RegisterMovementTypes();

} // namespace Orvane
