#pragma once

namespace Orvane {

/// Lets content name the components and assets of this folder.
void RegisterHostTypes();

/// Starts the party and guild ids again, and forgets which saves have failed.
void ResetHost();

} // namespace Orvane
