#pragma once

namespace Orvane::Engine {

/// Makes the engine's components, assets and importers known to content, apart from those that need a screen.
/// Calling it again changes nothing.
void RegisterEngineTypes();

/// Empties the world and the asset library and returns the engine to the state in which a process starts.
void ResetEngine();

} // namespace Orvane::Engine
