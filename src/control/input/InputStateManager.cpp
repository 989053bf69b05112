/*
 * Reduces the down, up and held readings of one source to a single state per frame, and turns a
 * long press into a hold. OnUpdate judges by the time gathered up to the previous frame, and
 * OnLateUpdate then adds the current one, so the two must alternate.
 */
#include "control/input/InputStateManager.h"

#include "control/input/InputManager.h"

namespace Orvane {

InputStateManager::State InputStateManager::Read() const {
    // The order matters: an input that reports both down and held counts as Press.
    const auto classify = [](const auto& input, auto wentDown, auto wentUp, auto isHeld) {
        return wentDown(input) ? State::Press
               : wentUp(input) ? State::Release
               : isHeld(input) ? State::Pressed
                               : State::Quiet;
    };
    if (const auto* name = std::get_if<std::string>(&_source))
        return classify(*name, InputManager::GetButtonDown, InputManager::GetButtonUp, InputManager::GetButton);
    if (const auto* key = std::get_if<Engine::KeyCode>(&_source))
        return classify(*key, InputManager::GetKeyDown, InputManager::GetKeyUp, InputManager::GetKey);
    return classify(std::get<int>(_source), InputManager::GetMouseButtonDown, InputManager::GetMouseButtonUp,
                    InputManager::GetMouseButton);
}

void InputStateManager::OnUpdate(float deltaTime) {
    _lastDeltaTime = deltaTime;
    const bool wasHolded = _isHolded;
    _state = Read();
    _isHolding = IsPress() || IsPressed();
    // With a duration of 1 and frames of 0.25, the fourth late update reaches 1, so the fifth
    // frame gives Hold and the following ones Quiet.
    _isHolded = _holdTime >= _holdDuration;
    if (_isHolded)
        _state = wasHolded ? State::Quiet : State::Hold;
    // An on-screen button is let go a frame before it says so.
    else if (wasHolded && IsRelease())
        _state = State::Quiet;
}

void InputStateManager::OnLateUpdate() {
    _holdTime = _isHolding ? _holdTime + _lastDeltaTime : 0;
}

} // namespace Orvane
