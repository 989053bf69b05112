#pragma once

namespace Orvane {

/// Makes the components and assets of `world` known to content. The folder has no state that outlives a scene.
void RegisterWorldTypes();

} // namespace Orvane
