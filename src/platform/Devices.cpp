/*
 * Ties the window, renderer and sound to the phases of the world's frame. The constructor
 * registers a FrameHook, which takes input and syncs the window in the input phase, then updates
 * sound, advances particles, draws and presents in the draw phase.
 */
#include "platform/Devices.h"

#include "engine/base/Time.h"
#include "engine/graphics/Quality.h"
#include "engine/scene/Application.h"
#include "engine/scene/World.h"
#include "platform/DeviceEvents.h"
#include "platform/rendering/Renderer.h"
#include "platform/sound/SoundDevice.h"

namespace Orvane::Engine::Platform {

class Devices::FrameHook : public System {
public:
    explicit FrameHook(Devices& devices) : _devices(&devices) {}

    void Run(FramePhase phase) override {
        if (_devices && phase == FramePhase::Input)
            _devices->TakeInput();
        else if (_devices && phase == FramePhase::Draw)
            _devices->ShowFrame();
    }

private:
    // The world owns the hook and may outlive the devices, so Run tests this reference before each
    // use.
    Ref<Devices> _devices;
};

Devices::Devices(const WindowSettings& settings)
    : _window(settings), _renderer(std::make_unique<Renderer>()),
      _sound(_window.IsOffscreen() ? nullptr : SoundDevice::OpenDefault()) {
    World::AddSystem(std::make_unique<FrameHook>(*this));
    Application::SetHasGraphics(true);
    if (Renderer::IsSoftware() || Application::IsMobile())
        Quality::Current().SetLevel(1);
    Screen::SetCapturer([this] { return _renderer->Capture(_window.Size()); });
    // Gives Screen a size before the first frame runs.
    _window.Sync();
}

Devices::~Devices() {
    // The capturer holds a pointer to this object, so it goes before the members do.
    Screen::SetCapturer(nullptr);
    Application::SetHasGraphics(false);
}

const FrameStats& Devices::LastFrame() const {
    return _renderer->Stats();
}

void Devices::TakeInput() {
    PumpDeviceEvents(_window);
    _window.Sync();
}

void Devices::ShowFrame() {
    if (_sound)
        _sound->Update();
    Renderer::AdvanceParticles(Time::DeltaTime());
    // Sound and particles come before this test and so carry on while minimized.
    if (_window.IsMinimized())
        return;
    _renderer->Draw(_window.Size());
    _window.Present();
}

} // namespace Orvane::Engine::Platform
