/*
 * Turns one frame of device state into named buttons and axes, stored by name for lookup. Advance
 * recomputes every bound name; only an axis's eased value carries over from the frame before.
 */
#include "engine/input/NamedControls.h"

namespace Orvane::Engine {

namespace {

bool HasAny(const DeviceState::Keys& set, const std::vector<KeyCode>& keys) {
    return std::ranges::any_of(keys, [&](KeyCode key) { return set.Has(key); });
}

float Farthest(float a, float b) {
    return std::abs(a) >= std::abs(b) ? a : b;
}

float MotionOf(const InputBindings::Axis& binding, const DeviceState& devices) {
    // Indexed by Motion, so the order must match that enum and a new motion needs an entry. These
    // are already amounts per frame and are not multiplied by time.
    const float motions[] = {0, devices.mouseDelta.x, devices.mouseDelta.y, devices.wheelDelta.y};
    return motions[size_t(binding.motion)] * binding.motionScale;
}

float StickOf(const InputBindings::Axis& binding, const DeviceState& devices, float seconds) {
    if (!binding.stick)
        return 0;
    const float value = devices.gamepadAxes.at(size_t(*binding.stick));
    // Rescales the travel beyond the dead zone, so that output starts from 0 at its edge. With a
    // dead zone of 0.2, a stick at -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, then -0.5 with its sign.
    const float live = Math::InverseLerp(binding.deadZone, 1, std::abs(value)) * Math::Sign(value);
    return live * binding.stickScale * (binding.stickIsSpeed ? seconds : 1);
}

} // namespace

void NamedControls::Advance(const InputBindings& bindings, const DeviceState& devices, float seconds) {
    for (const auto& [name, keys] : bindings.buttons) {
        Button& button = _buttons[name];
        button.held = HasAny(devices.held, keys);
        button.pressed = HasAny(devices.pressed, keys);
        // Letting go of one key does not release the button while another still holds it. A tap
        // within one frame counts as both pressed and released.
        button.released = !button.held && HasAny(devices.released, keys);
    }
    for (const auto& [name, binding] : bindings.axes) {
        Axis& axis = _axes[name];
        // Opposite keys held together cancel out to 0. With an easing of 8, a full press takes 1/8
        // second to reach 1.
        const auto keys = float(HasAny(devices.held, binding.positive) - HasAny(devices.held, binding.negative));
        // Turning round starts from rest, not from full speed the other way.
        axis.eased = Math::MoveTowards(axis.eased * keys < 0 ? 0 : axis.eased, keys, binding.easing * seconds);
        const float analog = Farthest(MotionOf(binding, devices), StickOf(binding, devices, seconds));
        axis.raw = Farthest(keys, analog);
        axis.smoothed = Farthest(axis.eased, analog);
    }
}

NamedControls::Button NamedControls::ButtonNamed(std::string_view name) const {
    const auto found = _buttons.find(name);
    return found == _buttons.end() ? Button() : found->second;
}

NamedControls::Axis NamedControls::AxisNamed(std::string_view name) const {
    const auto found = _axes.find(name);
    return found == _axes.end() ? Axis() : found->second;
}

} // namespace Orvane::Engine
