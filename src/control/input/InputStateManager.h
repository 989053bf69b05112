#pragma once

#include <string>
#include <variant>

#include "engine/input/KeyCode.h"

namespace Orvane {

/// Tells a short press of one input from a hold. A press ends in either IsRelease or IsHold, never in both.
class InputStateManager {
public:
    /// A named button, the number of a mouse button, or a key.
    using Source = std::variant<std::string, int, Engine::KeyCode>;
    /// Which of the three a tracker reads, in the order of `Source`.
    enum class InputType { Button, Mouse, Key };

    explicit InputStateManager(Source source, float holdDuration = 1)
        : _source(std::move(source)), _holdDuration(holdDuration) {}

    InputType GetInputType() const { return static_cast<InputType>(_source.index()); }

    /// It went down in this frame.
    bool IsPress() const { return _state == State::Press; }
    /// It is down, and has not been for long.
    bool IsPressed() const { return _state == State::Pressed; }
    /// A short press ended in this frame.
    bool IsRelease() const { return _state == State::Release; }
    /// It has been down for the hold duration as of this frame.
    bool IsHold() const { return _state == State::Hold; }

    /// Once a frame, before the above are read.
    void OnUpdate(float deltaTime);
    /// Once a frame, after they were read.
    void OnLateUpdate();

private:
    enum class State { Quiet, Press, Pressed, Release, Hold };

    State Read() const;

    Source _source;
    float _holdDuration;
    State _state = State::Quiet;
    bool _isHolding = false;
    bool _isHolded = false;
    float _holdTime = 0;
    float _lastDeltaTime = 0;
};

} // namespace Orvane
