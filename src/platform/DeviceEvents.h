#pragma once

namespace Orvane::Engine::Platform {

class Window;

/// Passes what the keyboard, mouse, touch screen and gamepads have done on to Input, and quits the application when
/// the window is closed.
void PumpDeviceEvents(const Window& window);

} // namespace Orvane::Engine::Platform
