#pragma once

namespace Orvane::Engine {

/// Makes colliders and bodies known to content.
void RegisterPhysicsTypes();

} // namespace Orvane::Engine
