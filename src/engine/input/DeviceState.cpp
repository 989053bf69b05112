#include "engine/input/DeviceState.h"

#include "engine/base/Containers.h"

namespace Orvane::Engine {

namespace {

// Two thresholds, so that a trigger held half way does not chatter.
constexpr float TRIGGER_PRESS = 0.5f;
constexpr float TRIGGER_RELEASE = 0.4f;

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

void DeviceState::Advance() {
    pressed = released = typed = {};
    mouseDelta = wheelDelta = {};
    text.clear();
    events.clear();
    AgeTouches();

    auto next = _queue.begin();
    for (; next != _queue.end() && !MustWait(*next); ++next) {
        std::visit([this](const auto& event) { Take(event); }, *next);
        events.push_back(std::move(*next));
    }
    _queue.erase(_queue.begin(), next);
}

void DeviceState::AgeTouches() {
    for (int i = Count(touches) - 1; i >= 0; --i) {
        if (IsOver(touches[i].phase)) {
            touches.erase(touches.begin() + i);
            _fingers.erase(_fingers.begin() + i);
        } else {
            touches[i].phase = TouchPhase::Stationary;
            touches[i].delta = {};
        }
    }
}

// A touch shows one phase a frame, so a quick tap is spread over two lest its beginning be missed. So is a click or a
// key tap shorter than a frame: it is held in the frame it went down and let go in the next, so that whoever reads
// only whether it is held, or only its release, still sees it.
bool DeviceState::MustWait(const InputEvent& event) {
    if (const auto* keyEvent = std::get_if<KeyEvent>(&event))
        return !keyEvent->down && pressed.Has(keyEvent->key) && held.Has(keyEvent->key);
    const auto* touchEvent = std::get_if<TouchEvent>(&event);
    const Touch* touch = touchEvent ? TouchOf(touchEvent->finger) : nullptr;
    return touch && (IsOver(touch->phase) || (touch->phase == TouchPhase::Began && IsOver(touchEvent->phase)));
}

Touch* DeviceState::TouchOf(int64_t finger) {
    const int index = IndexOf(_fingers, finger);
    return index < 0 ? nullptr : &touches[index];
}

void DeviceState::Release(KeyCode first, KeyCode last) {
    for (int key = int(first); key <= int(last); ++key)
        Take(KeyEvent{KeyCode(key), false});
}

void DeviceState::Take(const KeyEvent& event) {
    if (event.down)
        typed.Set(event.key, true);
    if (event.repeat || event.down == held.Has(event.key))
        return;
    held.Set(event.key, event.down);
    (event.down ? pressed : released).Set(event.key, true);
}

void DeviceState::Take(const TextEvent& event) {
    text += event.text;
}

void DeviceState::Take(const MouseMoveEvent& event) {
    mousePosition = event.position;
    mouseDelta += event.delta;
}

void DeviceState::Take(const WheelEvent& event) {
    wheelDelta += event.delta;
}

void DeviceState::Take(const TouchEvent& event) {
    if (Touch* touch = TouchOf(event.finger)) {
        touch->delta += event.position - touch->position;
        touch->position = event.position;
        if (IsOver(event.phase))
            touch->phase = event.phase;
        else if (touch->phase != TouchPhase::Began && touch->delta != Vector2())
            touch->phase = TouchPhase::Moved;
    } else if (event.phase == TouchPhase::Began) {
        int id = 0;
        while (std::ranges::find(touches, id, &Touch::id) != touches.end())
            ++id;
        touches.push_back({id, TouchPhase::Began, event.position});
        _fingers.push_back(event.finger);
    }
}

void DeviceState::Take(const GamepadAxisEvent& event) {
    gamepadAxes.at(size_t(event.axis)) = event.value;
    if (event.axis < GamepadAxis::LeftTrigger)
        return;
    const KeyCode key =
        event.axis == GamepadAxis::LeftTrigger ? KeyCode::GamepadLeftTrigger : KeyCode::GamepadRightTrigger;
    const bool down = event.value > (held.Has(key) ? TRIGGER_RELEASE : TRIGGER_PRESS);
    if (down != held.Has(key))
        Take(KeyEvent{key, down});
}

void DeviceState::Take(const GamepadCountEvent& event) {
    if (event.count < gamepadCount) {
        Release(KeyCode::GamepadSouth, KeyCode::GamepadRightTrigger);
        gamepadAxes = {};
    }
    gamepadCount = event.count;
}

void DeviceState::Take(const FocusLostEvent&) {
    Release(KeyCode::A, KeyCode::GamepadRightTrigger);
    gamepadAxes = {};
    for (Touch& touch : touches) {
        if (!IsOver(touch.phase))
            touch.phase = TouchPhase::Canceled;
    }
}

} // namespace Orvane::Engine
