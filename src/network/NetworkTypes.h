#pragma once

namespace Orvane {

/// Lets content name the components of this folder.
void RegisterNetworkTypes();

/// Removes the listeners of the client events.
void ResetNetwork();

} // namespace Orvane
