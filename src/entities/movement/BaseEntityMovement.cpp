/*
 * Connects an entity's movement to the MovementProtocol, which decides what may be sent, accepted
 * and predicted. Messages that the protocol accepts are handed to the virtual hooks, where a kind
 * of movement applies them; rejected ones end here. EntityAwake must run first, as everything else
 * goes through the protocol that it creates.
 */
#include "entities/movement/BaseEntityMovement.h"

#include "engine/physics/RigidBody.h"

namespace Orvane {

void BaseEntityMovement::Describe(TypeBuilder<BaseEntityMovement>& type) {
    type.Field("movementSecure", &BaseEntityMovement::movementSecure);
    type.Field("snapThreshold", &BaseEntityMovement::snapThreshold);
}

void BaseEntityMovement::EntityAwake() {
    // Not possible in a constructor, where the virtual Is2D would not yet reach the derived class.
    _protocol.emplace(*Entity(), *this, Is2D());
}

void BaseEntityMovement::SetExtraMovementState(ExtraMovementState extraMovementState) {
    // Stores only a wish: GetExtraMovementState goes on returning the published state. A peer that
    // may not steer is ignored.
    if (Protocol().CanSteer())
        Protocol().wantedExtraMovementState = extraMovementState;
}

void BaseEntityMovement::Teleport(Vector3 position, Quaternion rotation, bool stillMoveAfterTeleport) {
    // If the protocol refuses, nothing moves. Only the heading of the rotation is kept, and a
    // rotation that is not finite gives a heading of 0.
    if (Protocol().BeginTeleport(LogTag(), position, stillMoveAfterTeleport))
        OnTeleport(position, Math::IsFinite(rotation) ? Math::ToEuler(rotation).y : 0, stillMoveAfterTeleport);
}

bool BaseEntityMovement::WriteClientState(Engine::WireWriter& writer, bool& shouldSendReliably) {
    return Protocol().WriteClientState(writer, shouldSendReliably);
}

bool BaseEntityMovement::WriteServerState(Engine::WireWriter& writer, bool& shouldSendReliably) {
    Protocol().WriteServerState(writer, shouldSendReliably);
    return true;
}

void BaseEntityMovement::ReadClientStateAtServer(Engine::WireReader& reader) {
    // The authority mode alone decides how the bytes are read; rejected input is not tried as a
    // transform.
    if (Protocol().IsServerAuthoritative()) {
        if (const std::optional<MovementInputMessage> input = Protocol().AcceptClientInput(reader))
            ReadMovementInputAtServer(*input);
    } else if (const std::optional<SyncTransformMessage> transform = Protocol().AcceptClientTransform(reader)) {
        // Published first, so that the hook already sees the reported state.
        Protocol().PublishReported(*transform);
        ReadSyncTransformAtServer(*transform);
    }
}

void BaseEntityMovement::ReadServerStateAtClient(Engine::WireReader& reader) {
    const std::optional<SyncTransformMessage> message = Protocol().AcceptServerTransform(reader);
    if (!message)
        return;
    // Teleports are obeyed even by the owner. The flag on its own means that the entity stops
    // there; any other flag beside it means that it keeps moving.
    if (Has(message->movementState, MovementState::IsTeleport)) {
        OnTeleport(message->position, GetDecompressedAngle(message->compressedYaw),
                   message->movementState != MovementState::IsTeleport);
    } else if (!IsOwnerClient() || Protocol().IsBeyondGliding(message->position)) {
        // An owner keeps to its own prediction for as long as that is close.
        Protocol().PublishReported(*message);
        if (Protocol().ObeysSnap())
            ApplyServerTransform(*message);
    }
}

void BaseEntityMovement::SetYaw(float yAngle) {
    // Writing an unchanged rotation would still have every hit box synchronised again.
    if (const Quaternion rotation = Math::Euler(0, yAngle, 0); rotation != Owner().Rotation())
        Owner().SetRotation(rotation);
}

void BaseEntityMovement::MakeRigidBodyKinematic() {
    if (auto* body = GetComponent<Engine::RigidBody>()) {
        body->useGravity = false;
        body->isKinematic = true;
    }
}

} // namespace Orvane
