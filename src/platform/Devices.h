#pragma once

#include "engine/base/Ref.h"
#include "platform/FrameStats.h"
#include "platform/Window.h"

namespace Orvane::Engine::Platform {

class Renderer;
class SoundDevice;

/// Gives the world a window, a renderer, sound and input, from its construction until either of the two ends.
class Devices : public Referable {
public:
    /// Throws std::runtime_error, with one sentence for the player, when nothing can be drawn.
    explicit Devices(const WindowSettings& settings);
    ~Devices() override;

    const FrameStats& LastFrame() const;

private:
    class FrameHook;

    void TakeInput();
    void ShowFrame();

    Window _window;
    std::unique_ptr<Renderer> _renderer;
    /// Null offscreen and on a machine without sound.
    std::unique_ptr<SoundDevice> _sound;
};

} // namespace Orvane::Engine::Platform
