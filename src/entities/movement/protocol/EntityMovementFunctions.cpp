/*
 * Decides which gait or stance an entity may have and turns its movement into messages and back.
 * The writers test the entity's role first and write nothing if it does not fit. Transform writers
 * take the pose from the scene object at the moment of writing, whereas input writers send the
 * pose collected in the input. The 2D and 3D variants share templates and helpers and differ in
 * one flag, which has to be the same on both ends.
 */
#include "entities/movement/protocol/EntityMovementFunctions.h"

#include "entities/BaseGameEntity.h"

namespace Orvane::inline EntityMovementFunctions {
namespace {

// Each direction in the flags needs its own permission: Backward together with Left needs both
// canBackwardSprint and canSideSprint. Without a direction there is no sprint.
bool MaySprint(BaseGameEntity& entity, MovementState state) {
    const bool isSideways = Has(state, MovementState::Left) || Has(state, MovementState::Right);
    return HasDirectionMovement(state) && entity.CanSprint() && (!isSideways || entity.canSideSprint) &&
           (!Has(state, MovementState::Backward) || entity.canBackwardSprint);
}

// Sprinting and walking need a direction, so they end when the entity stands still; crouching and
// crawling do not, so they last through a pause. Under water, or when the entity cannot move,
// every state is refused before the switch.
bool MayHave(BaseGameEntity& entity, MovementState state, ExtraMovementState extraState) {
    if (Has(state, MovementState::IsUnderWater) || !entity.CanMove())
        return false;
    switch (extraState) {
    case ExtraMovementState::IsSprinting:
        return MaySprint(entity, state);
    case ExtraMovementState::IsWalking:
        return HasDirectionMovement(state) && entity.CanWalk();
    case ExtraMovementState::IsCrouching:
        return entity.CanCrouch();
    case ExtraMovementState::IsCrawling:
        return entity.CanCrawl();
    default:
        return true;
    }
}

// Stamps the message with the server clock at the time of writing, which the receiver uses to put
// messages in order and to judge their age.
MovementMessage MessageOf(BaseGameEntity& entity, const MovementReport& report, Vector3 position, Quaternion rotation) {
    return {report.movementState, report.extraMovementState, position, GetCompressedAngle(Math::ToEuler(rotation).y),
            report.direction2D,   entity.ServerTimestamp()};
}

void WriteTransform(BaseGameEntity& entity, Engine::WireWriter& writer, const MovementReport& report, bool is2D) {
    const SceneObject& object = entity.Owner();
    SyncTransformMessage{MessageOf(entity, report, object.Position(), object.Rotation())}.Transfer(writer, is2D);
}

void WriteInput(BaseGameEntity& entity, Engine::WireWriter& writer, EntityMovementInputState inputState,
                const EntityMovementInput& input, bool is2D) {
    const MovementReport report{input.movementState, input.extraMovementState, input.direction2D};
    MovementInputMessage{MessageOf(entity, report, input.position, input.rotation), inputState}.Transfer(writer, is2D);
}

template <class Message>
Message ReadMessage(Engine::WireReader& reader, bool is2D) {
    // The Transfer that wrote the message also reads it. With the wrong is2D the reader would
    // expect z where none was sent, and take each later field from the wrong bytes.
    Message message;
    message.Transfer(reader, is2D);
    return message;
}

} // namespace

// A refused state becomes None and not the next slower one: a forbidden sprint does not turn into
// IsWalking.
ExtraMovementState ValidateExtraMovementState(BaseGameEntity& entity, MovementState movementState,
                                              ExtraMovementState extraMovementState) {
    return MayHave(entity, movementState, extraMovementState) ? extraMovementState : ExtraMovementState::None;
}

// Rounds to thousandths of a degree: 90.1234 is sent as 90123 and comes back as 90.123.
int32_t GetCompressedAngle(float angle) {
    return Math::RoundToInt(angle * 1000);
}

float GetDecompressedAngle(int32_t compressedAngle) {
    return static_cast<float>(compressedAngle) * 0.001f;
}

void ServerWriteSyncTransform3D(BaseGameEntity& entity, Engine::WireWriter& writer, const MovementReport& report) {
    if (entity.IsServer())
        WriteTransform(entity, writer, report, false);
}

void ServerWriteSyncTransform2D(BaseGameEntity& entity, Engine::WireWriter& writer, const MovementReport& report) {
    if (entity.IsServer())
        WriteTransform(entity, writer, report, true);
}

void ClientWriteSyncTransform3D(BaseGameEntity& entity, Engine::WireWriter& writer, const MovementReport& report) {
    if (entity.IsOwnerClient())
        WriteTransform(entity, writer, report, false);
}

void ClientWriteSyncTransform2D(BaseGameEntity& entity, Engine::WireWriter& writer, const MovementReport& report) {
    if (entity.IsOwnerClient())
        WriteTransform(entity, writer, report, true);
}

void ClientWriteMovementInput3D(BaseGameEntity& entity, Engine::WireWriter& writer, EntityMovementInputState inputState,
                                const EntityMovementInput& input) {
    if (entity.IsOwnerClient())
        WriteInput(entity, writer, inputState, input, false);
}

void ClientWriteMovementInput2D(BaseGameEntity& entity, Engine::WireWriter& writer, EntityMovementInputState inputState,
                                const EntityMovementInput& input) {
    if (entity.IsOwnerClient())
        WriteInput(entity, writer, inputState, input, true);
}

SyncTransformMessage ReadSyncTransformMessage3D(Engine::WireReader& reader) {
    return ReadMessage<SyncTransformMessage>(reader, false);
}

SyncTransformMessage ReadSyncTransformMessage2D(Engine::WireReader& reader) {
    return ReadMessage<SyncTransformMessage>(reader, true);
}

MovementInputMessage ReadMovementInputMessage3D(Engine::WireReader& reader) {
    return ReadMessage<MovementInputMessage>(reader, false);
}

MovementInputMessage ReadMovementInputMessage2D(Engine::WireReader& reader) {
    return ReadMessage<MovementInputMessage>(reader, true);
}

} // namespace Orvane::inline EntityMovementFunctions
