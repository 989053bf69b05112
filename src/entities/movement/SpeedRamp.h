#pragma once

namespace Orvane {

class BaseGameEntity;
class MovementProtocol;

/// Lets a predicting owner gather speed over two round trips after each stop, so that it does not run ahead of the
/// server, which hears of the start only later.
class SpeedRamp {
public:
    /// The speed for this frame. On every other peer it is `maxSpeed`.
    float CalculateCurrentMoveSpeed(const BaseGameEntity& entity, const MovementProtocol& protocol, float maxSpeed,
                                    float deltaTime);
    void Reset() { _lagMoveSpeedRate = 0; }

private:
    float _lagMoveSpeedRate = 0;
};

} // namespace Orvane
