#pragma once

#include <optional>

#include "entities/movement/protocol/MovementMessages.h"

namespace Orvane {

class BaseGameEntity;

/// What an owning client has done since it last sent its input.
struct EntityMovementInput {
    /// Whether `position` is where the keys have led, and not a destination.
    bool isKeyMovement = false;
    bool isStopped = false;
    MovementState movementState = MovementState::None;
    ExtraMovementState extraMovementState = ExtraMovementState::None;
    Engine::Vector3 position;
    Engine::Quaternion rotation;
    CompactDirection2D direction2D;
};

/// Each setter first starts an input from the entity's pose, when there is none. Most of them run every frame, so only
/// a new position to move to takes back a stop.
inline namespace EntityMovementInputExtension {

using PendingMovementInput = std::optional<EntityMovementInput>;

EntityMovementInput InitInput(BaseGameEntity& entity);
void SetInputIsKeyMovement(BaseGameEntity& entity, PendingMovementInput& input, bool isKeyMovement);
/// A jump that has not been sent yet stays.
void SetInputMovementState(BaseGameEntity& entity, PendingMovementInput& input, MovementState state);
void SetInputMovementState2D(BaseGameEntity& entity, PendingMovementInput& input, MovementState state);
/// Takes the state only as far as the input's flags allow it.
void SetInputExtraMovementState(BaseGameEntity& entity, PendingMovementInput& input, ExtraMovementState extraState);
void SetInputJump(BaseGameEntity& entity, PendingMovementInput& input);
void ClearInputJump(BaseGameEntity& entity, PendingMovementInput& input);
void SetInputPosition(BaseGameEntity& entity, PendingMovementInput& input, Engine::Vector3 position);
void SetInputYPosition(BaseGameEntity& entity, PendingMovementInput& input, float y);
void SetInputRotation(BaseGameEntity& entity, PendingMovementInput& input, Engine::Quaternion rotation);
void SetInputDirection2D(BaseGameEntity& entity, PendingMovementInput& input, CompactDirection2D direction);
void SetInputStop(BaseGameEntity& entity, PendingMovementInput& input);

/// The head of the message to send; nothing when the server has nothing to learn.
std::optional<EntityMovementInputState> DifferInputEnoughToSend(const PendingMovementInput& oldInput,
                                                                const PendingMovementInput& newInput);

} // namespace EntityMovementInputExtension
} // namespace Orvane
