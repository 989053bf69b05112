#pragma once

namespace Orvane {

/// Makes the UI framework's components known to content.
void RegisterShellTypes();

/// Returns the framework's process-wide state to that in which a process starts. Call it after the world's reset.
void ResetShell();

} // namespace Orvane
