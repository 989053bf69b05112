#pragma once

#include <map>

#include "engine/input/DeviceState.h"
#include "engine/input/InputBindings.h"

namespace Orvane::Engine {

/// The values of the named buttons and axes, worked out once a frame.
class NamedControls {
public:
    struct Button {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };

    struct Axis {
        float raw = 0;
        float smoothed = 0;
        /// What the keys alone have eased to.
        float eased = 0;
    };

    void Advance(const InputBindings& bindings, const DeviceState& devices, float seconds);

    Button ButtonNamed(std::string_view name) const;
    Axis AxisNamed(std::string_view name) const;

private:
    std::map<std::string, Button, std::less<>> _buttons;
    std::map<std::string, Axis, std::less<>> _axes;
};

} // namespace Orvane::Engine
