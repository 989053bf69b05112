#pragma once

namespace Orvane::Engine {

/// Ends the main thread's wait for its next frame early, from any thread: what another thread hands over is then taken
/// up at once, by a process that sleeps between frames.
void WakeMainThread();

/// A descriptor that polls readable from a wake until ClearMainThreadWake.
int MainThreadWakeDescriptor();
void ClearMainThreadWake();

} // namespace Orvane::Engine
