/*
 * Stands between an entity's movement and the network: it says who may move the entity, collects
 * what has to be sent, and filters what arrives. Under server authority the owner sends inputs;
 * otherwise it sends its own transform. Jumps and teleports wait in flags until a write takes them
 * along. After a teleport the server ignores the owner's messages until one carries the
 * confirmation, which the owner sends once it has accepted the server's teleport.
 */
#include "entities/movement/protocol/MovementProtocol.h"

#include "engine/physics/Queries.h"
#include "entities/BaseGameEntity.h"

namespace Orvane {

// Under server authority both the owner and the server run the movement; otherwise the server runs
// it only for entities that it owns.
bool MovementProtocol::CanPredictMovement() const {
    return _entity.IsOwnerClientOrOwnedByServer() || (IsServerAuthoritative() && _entity.IsServer());
}

bool MovementProtocol::CanSteer() const {
    return _entity.CanMove() && CanPredictMovement();
}

// A host is server and client at once and is left out, as are entities owned by the server.
bool MovementProtocol::FollowsOwnerReports() const {
    return !IsServerAuthoritative() && _entity.IsServer() && !_entity.IsClient() && !_entity.IsOwnedByServer();
}

// A distance of exactly snapThreshold already counts as beyond. In 2D the depth is ignored, since
// 2D messages carry no z.
bool MovementProtocol::IsBeyondGliding(Vector3 position) const {
    Vector3 offset = position - _entity.Owner().Position();
    if (_is2D)
        offset.z = 0;
    return Math::Length(offset) >= _settings.snapThreshold;
}

// The one that does not obey is the owner's client when it decides its own position.
bool MovementProtocol::ObeysSnap() const {
    return IsServerAuthoritative() || !_entity.IsOwnerClient();
}

// Only the published state is cut down. The wanted one is kept, so a sprint comes back by itself
// once it is allowed again.
void MovementProtocol::Publish(MovementState movementState) {
    published.movementState = movementState;
    published.extraMovementState = ValidateExtraMovementState(_entity, movementState, wantedExtraMovementState);
}

void MovementProtocol::PublishReported(const MovementMessage& message) {
    published.movementState = message.movementState;
    published.extraMovementState = message.extraMovementState;
}

void MovementProtocol::NoteMove(Vector3 position, bool isKeyMovement) {
    SetInputPosition(_entity, currentInput, position);
    SetInputIsKeyMovement(_entity, currentInput, isKeyMovement);
}

// Without server authority no input is sent, so there is no stop to collect.
void MovementProtocol::NoteStop() {
    if (IsServerAuthoritative())
        SetInputStop(_entity, currentInput);
}

// False means the teleport is refused: on a client, or for a position outside the world. For an
// entity not yet spawned the result is true, but nothing is announced.
bool MovementProtocol::BeginTeleport(std::string_view logTag, Vector3 position, bool stillMoveAfterTeleport) {
    if (!_entity.IsServer()) {
        Log::Warning(logTag, "Teleport function shouldn't be called at client [{}]", _entity.Owner().Name());
        return false;
    }
    if (!Engine::IsWithinWorld(position))
        return false;
    // Clients learn where an object stands from its spawning. A notice of a move made before that would come after
    // it, reliably but maybe long after newer positions, and put the owner back where it began, its walk forgotten.
    if (!_entity.IsSpawned())
        return true;
    _isTeleporting = true;
    _stillMoveAfterTeleport = stillMoveAfterTeleport;
    // Messages the owner sent before it learned of the teleport still hold the old place, so they
    // are turned away until it confirms. An entity owned by the server has no client that could
    // answer.
    if (!_entity.IsOwnedByServer())
        _serverWaitingTeleportConfirm = _entity.ConnectionId();
    return true;
}

// Clears both flags first, because the published state outlives a write and would otherwise repeat
// an old event. The result tells whether there is an event, which needs reliable sending.
bool MovementProtocol::MarkEvents(MovementState& movementState, bool isTeleport) const {
    movementState &= ~(MovementState::IsJump | MovementState::IsTeleport);
    if (_sendingJump)
        movementState |= MovementState::IsJump;
    if (isTeleport)
        movementState |= MovementState::IsTeleport;
    return _sendingJump || isTeleport;
}

// Returns whether anything was written. A host writes nothing here, since its entity already moves
// on the server.
bool MovementProtocol::WriteClientState(Engine::WireWriter& writer, bool& shouldSendReliably) {
    shouldSendReliably = false;
    if (!_entity.IsOwnerClient() || _entity.IsServer())
        return false;

    if (!IsServerAuthoritative()) {
        shouldSendReliably = MarkEvents(published.movementState, _isClientConfirmingTeleport);
        (_is2D ? ClientWriteSyncTransform2D : ClientWriteSyncTransform3D)(_entity, writer, published);
    } else if (!WriteInput(writer, shouldSendReliably)) {
        return false;
    }
    // Cleared only after a write, so an event is not lost when there was nothing to send.
    _isClientConfirmingTeleport = false;
    _sendingJump = false;
    return true;
}

bool MovementProtocol::WriteInput(Engine::WireWriter& writer, bool& shouldSendReliably) {
    // This setter starts an input if none is pending, which the dereferences below rely on.
    SetInputExtraMovementState(_entity, currentInput, wantedExtraMovementState);
    SetInputDirection2D(_entity, currentInput, published.direction2D);
    const bool hasEvents = MarkEvents(currentInput->movementState, _isClientConfirmingTeleport);
    // If nothing is to be sent, the current input stays and goes on collecting.
    const std::optional<EntityMovementInputState> inputState = DifferInputEnoughToSend(_oldInput, currentInput);
    if (!inputState)
        return false;

    // Keys are reported again in the next tick, whereas a destination is said only once.
    shouldSendReliably = hasEvents || !currentInput->isKeyMovement;
    (_is2D ? ClientWriteMovementInput2D : ClientWriteMovementInput3D)(_entity, writer, *inputState, *currentInput);

    // A stop carries no extra state, so the server still has the one from before.
    if (Has(*inputState, EntityMovementInputState::IsStopped))
        currentInput->extraMovementState = _oldInput ? _oldInput->extraMovementState : ExtraMovementState::None;
    // The sent input becomes the one to compare with, and the next one starts afresh from the
    // entity's pose.
    _oldInput = std::exchange(currentInput, std::nullopt);
    return true;
}

void MovementProtocol::WriteServerState(Engine::WireWriter& writer, bool& shouldSendReliably) {
    shouldSendReliably = MarkEvents(published.movementState, _isTeleporting);
    // Drops directions and a jump as well, so receivers see a teleport and no further walking.
    if (_isTeleporting && !_stillMoveAfterTeleport)
        published.movementState = MovementState::IsTeleport;
    (_is2D ? ServerWriteSyncTransform2D : ServerWriteSyncTransform3D)(_entity, writer, published);
    _isTeleporting = false;
    _stillMoveAfterTeleport = false;
    _sendingJump = false;
}

SyncTransformMessage MovementProtocol::ReadTransform(Engine::WireReader& reader) const {
    return _is2D ? ReadSyncTransformMessage2D(reader) : ReadSyncTransformMessage3D(reader);
}

std::optional<SyncTransformMessage> MovementProtocol::AcceptServerTransform(Engine::WireReader& reader) {
    // Read before any test, so that the reader has moved past the message even if it is dropped.
    const SyncTransformMessage message = ReadTransform(reader);
    if (_entity.IsServer() || !Engine::IsWithinWorld(message.position))
        return std::nullopt;

    // Jumps and teleports come reliably, and so may be overtaken by later positions.
    _acceptedJump |= !_entity.IsOwnerClient() && Has(message.movementState, MovementState::IsJump);
    // A teleport is taken whatever its timestamp and leaves the accepted timestamp as it was.
    if (!Has(message.movementState, MovementState::IsTeleport))
        return AcceptInOrder(message) ? std::optional(message) : std::nullopt;

    if (_entity.IsOwnerClient()) {
        _isClientConfirmingTeleport = true;
        // What was collected so far still holds the old place, to which the server would walk back.
        currentInput.reset();
    }
    return message;
}

std::optional<SyncTransformMessage> MovementProtocol::AcceptClientTransform(Engine::WireReader& reader) {
    const SyncTransformMessage message = ReadTransform(reader);
    if (!PassesServerGates(message))
        return std::nullopt;
    // Noted before the order is checked: a jump that arrives late still counts, though its
    // position is dropped.
    _acceptedJump |= Has(message.movementState, MovementState::IsJump);
    return AcceptInOrder(message) ? std::optional(message) : std::nullopt;
}

std::optional<MovementInputMessage> MovementProtocol::AcceptClientInput(Engine::WireReader& reader) {
    const MovementInputMessage message =
        _is2D ? ReadMovementInputMessage2D(reader) : ReadMovementInputMessage3D(reader);
    // AcceptInOrder has to come last, because it advances the accepted timestamp, which a refused
    // message must not do.
    if (!PassesServerGates(message) || !_entity.CanMove() || !AcceptInOrder(message))
        return std::nullopt;
    _acceptedJump |= Has(message.movementState, MovementState::IsJump);
    // A stop is sent without an extra state, so reading it would wipe the wanted one.
    if (!Has(message.inputState, EntityMovementInputState::IsStopped))
        wantedExtraMovementState = message.extraMovementState;
    return message;
}

// Tests what the transform and input of an owner have in common. A confirmation ends the wait even
// if its own timestamp then fails the test.
bool MovementProtocol::PassesServerGates(const MovementMessage& message) {
    if (_entity.IsOwnerClient() || !Engine::IsWithinWorld(message.position))
        return false;

    // A vehicle's next driver has no teleport to confirm.
    if (Has(message.movementState, MovementState::IsTeleport) ||
        _serverWaitingTeleportConfirm != _entity.ConnectionId())
        _serverWaitingTeleportConfirm.reset();
    const int64_t now = _entity.ServerTimestamp();
    // The limit on future timestamps also protects the order: one far ahead would make
    // AcceptInOrder drop everything after it.
    return !_serverWaitingTeleportConfirm && message.timestamp >= now - LAG_BUFFER &&
           message.timestamp <= now + LAG_BUFFER;
}

// Equal timestamps pass: of 100, 100 and 99 only the last is refused.
bool MovementProtocol::AcceptInOrder(const MovementMessage& message) {
    if (message.timestamp < _acceptedPositionTimestamp)
        return false;
    _acceptedPositionTimestamp = message.timestamp;
    return true;
}

// Gives the time since the last validated report plus the round trip: 5200 after 5000 with a round
// trip of 80 makes 0.28 seconds. Call it once for each report, as a second call with the same
// timestamp gives the round trip alone.
float MovementProtocol::TakeSecondsToValidate(int64_t timestamp) {
    const int64_t previous = std::exchange(_lastServerValidateTime, timestamp);
    return static_cast<float>(timestamp + _entity.RoundTripTime() - previous) * 0.001f;
}

} // namespace Orvane
