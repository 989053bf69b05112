/*
 * Collects what an owner does between two sends in one optional input, and decides whether the
 * result is worth a message. Setters may be called in any number, but the extra state is checked
 * against the flags already set, so a change of flags checks it again. The comparison is made with
 * the last input sent, not with the last tick.
 */
#include "entities/movement/protocol/EntityMovementInput.h"

#include "entities/BaseGameEntity.h"
#include "entities/movement/protocol/EntityMovementFunctions.h"

namespace Orvane::inline EntityMovementInputExtension {
namespace {

constexpr float MIN_SENT_DISTANCE = 0.01f;

EntityMovementInput& Started(BaseGameEntity& entity, PendingMovementInput& input) {
    return input ? *input : input.emplace(InitInput(entity));
}

/// Single precision cannot tell rotations apart that are any closer, which is about a sixth of a degree.
bool HasTurned(Quaternion from, Quaternion to) {
    // A quaternion and its negation are the same rotation, so a dot product of -1 means unturned
    // just as 1 does.
    return std::abs(glm::dot(from, to)) <= 0.999999f;
}

} // namespace

EntityMovementInput InitInput(BaseGameEntity& entity) {
    return {.position = entity.Owner().Position(), .rotation = entity.Owner().Rotation()};
}

void SetInputIsKeyMovement(BaseGameEntity& entity, PendingMovementInput& input, bool isKeyMovement) {
    Started(entity, input).isKeyMovement = isKeyMovement;
}

// The old flags are read before they are replaced: IsJump and Left, followed by Right, gives
// IsJump and Right.
void SetInputMovementState(BaseGameEntity& entity, PendingMovementInput& input, MovementState state) {
    SetInputMovementState2D(entity, input, state | (Started(entity, input).movementState & MovementState::IsJump));
}

// Replaces all flags, a waiting jump included, then validates the extra state again, as a sprint
// may not be allowed in the new direction.
void SetInputMovementState2D(BaseGameEntity& entity, PendingMovementInput& input, MovementState state) {
    Started(entity, input).movementState = state;
    SetInputExtraMovementState(entity, input, input->extraMovementState);
}

void SetInputExtraMovementState(BaseGameEntity& entity, PendingMovementInput& input, ExtraMovementState extraState) {
    EntityMovementInput& started = Started(entity, input);
    started.extraMovementState = ValidateExtraMovementState(entity, started.movementState, extraState);
}

void SetInputJump(BaseGameEntity& entity, PendingMovementInput& input) {
    Started(entity, input).movementState |= MovementState::IsJump;
}

void ClearInputJump(BaseGameEntity& entity, PendingMovementInput& input) {
    Started(entity, input).movementState &= ~MovementState::IsJump;
}

void SetInputPosition(BaseGameEntity& entity, PendingMovementInput& input, Vector3 position) {
    Started(entity, input).position = position;
    input->isStopped = false;
}

// Changes the height alone and, unlike SetInputPosition, leaves a stop in place.
void SetInputYPosition(BaseGameEntity& entity, PendingMovementInput& input, float y) {
    Started(entity, input).position.y = y;
}

void SetInputRotation(BaseGameEntity& entity, PendingMovementInput& input, Quaternion rotation) {
    Started(entity, input).rotation = rotation;
}

void SetInputDirection2D(BaseGameEntity& entity, PendingMovementInput& input, CompactDirection2D direction) {
    Started(entity, input).direction2D = direction;
}

void SetInputStop(BaseGameEntity& entity, PendingMovementInput& input) {
    Started(entity, input).isStopped = true;
}

std::optional<EntityMovementInputState> DifferInputEnoughToSend(const PendingMovementInput& oldInput,
                                                                const PendingMovementInput& newInput) {
    using enum EntityMovementInputState;
    if (!newInput)
        return std::nullopt;

    // For key movement this flag alone makes the state differ from None, so such an input is sent
    // even if nothing else has changed. An unchanged destination yields nothing.
    EntityMovementInputState state = newInput->isKeyMovement ? IsKeyMovement : None;
    // With nothing to compare against, the whole pose is sent.
    if (!oldInput)
        return state | PositionChanged | RotationChanged | (newInput->isStopped ? IsStopped : None);

    if (Math::Distance(oldInput->position, newInput->position) > MIN_SENT_DISTANCE)
        state |= PositionChanged;
    // A new position without the stop would set the server walking again.
    if (newInput->isStopped && (!oldInput->isStopped || Has(state, PositionChanged)))
        state |= IsStopped;
    if (HasTurned(oldInput->rotation, newInput->rotation))
        state |= RotationChanged;
    // Jumps and teleports are events, so they count even if the old input had the same flag; an
    // extra state counts only when it changes.
    if (Has(newInput->movementState, MovementState::IsJump) ||
        Has(newInput->movementState, MovementState::IsTeleport) ||
        oldInput->extraMovementState != newInput->extraMovementState)
        state |= Other;
    return state != None ? std::optional(state) : std::nullopt;
}

} // namespace Orvane::inline EntityMovementInputExtension
