#pragma once

namespace Orvane {

/// Lets content name every kind of definition, the databases and the settings.
void RegisterGameDataTypes();

/// Empties the registries, the handler slots, the local player's state and the add-ons' stat handlers.
void ResetGameData();

} // namespace Orvane
