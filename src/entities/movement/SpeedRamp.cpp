/*
 * Scales a predicting owner's speed by a rate that is kept between calls and climbs to 1.
 */
#include "entities/movement/SpeedRamp.h"

#include "entities/BaseGameEntity.h"
#include "entities/movement/protocol/MovementProtocol.h"

namespace Orvane {

float SpeedRamp::CalculateCurrentMoveSpeed(const BaseGameEntity& entity, const MovementProtocol& protocol,
                                           float maxSpeed, float deltaTime) {
    if (entity.IsServer() || !entity.IsOwnerClient() || !protocol.IsServerAuthoritative())
        return maxSpeed;
    const float roundTrip = static_cast<float>(entity.RoundTripTime()) * 0.001f;
    // With a round trip of 200 ms and frames of 0.02 s the rate gains 0.05 a frame and is full
    // after 20 frames, or 0.4 s.
    _lagMoveSpeedRate = roundTrip > 0 ? std::min(_lagMoveSpeedRate + deltaTime * 0.5f / roundTrip, 1.0f) : 1;
    return _lagMoveSpeedRate * maxSpeed;
}

} // namespace Orvane
