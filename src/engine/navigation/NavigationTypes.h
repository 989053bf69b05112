#pragma once

namespace Orvane::Engine {

/// Makes agents and obstacles known to content.
void RegisterNavigationTypes();

} // namespace Orvane::Engine
