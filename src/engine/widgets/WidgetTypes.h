#pragma once

namespace Orvane::Engine {

/// Makes the UI toolkit's components known to content. All its state ends with the world, so it needs no reset.
void RegisterWidgetTypes();

} // namespace Orvane::Engine
