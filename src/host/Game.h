#pragma once

namespace Orvane {

/// Lets content name every type of the simulation. The engine's own are registered by RegisterEngineTypes.
void RegisterGameTypes();

/// Ends the game and returns all process-wide state, the engine's included, to how the program started.
void ResetGame();

} // namespace Orvane
