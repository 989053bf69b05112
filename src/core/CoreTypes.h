#pragma once

namespace Orvane {

/// Makes the components and assets of `core` known to content.
void RegisterCoreTypes();

/// Clears the process-wide state of `core`: languages, add-on handlers and the shared generators.
void ResetCore();

} // namespace Orvane
