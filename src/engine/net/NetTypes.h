#pragma once

namespace Orvane::Engine {

/// Lets content name the components of this folder.
void RegisterNetTypes();

} // namespace Orvane::Engine
