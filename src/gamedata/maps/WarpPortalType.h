#pragma once

namespace Orvane {

/// Whether a warp leads to a map itself, or into a private instance of it.
enum class WarpPortalType { Default, EnterInstance };

} // namespace Orvane
