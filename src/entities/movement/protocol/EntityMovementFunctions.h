#pragma once

#include "engine/net/wire/WireRecord.h"
#include "entities/movement/protocol/EntityMovementInput.h"

namespace Orvane {

/// The rules and payloads that every kind of movement shares.
inline namespace EntityMovementFunctions {

/// The wanted gait or stance if the entity may have it while it moves so, else None.
ExtraMovementState ValidateExtraMovementState(BaseGameEntity& entity, MovementState movementState,
                                              ExtraMovementState extraMovementState);

int32_t GetCompressedAngle(float angle);
float GetDecompressedAngle(int32_t compressedAngle);

/// How an entity is moving, which is reported together with its pose.
struct MovementReport {
    MovementState movementState = MovementState::None;
    ExtraMovementState extraMovementState = ExtraMovementState::None;
    CompactDirection2D direction2D;
};

// The server's writers write nothing on a client, and the client's nothing for an entity that it does not own.
void ServerWriteSyncTransform3D(BaseGameEntity& entity, Engine::WireWriter& writer, const MovementReport& report);
void ServerWriteSyncTransform2D(BaseGameEntity& entity, Engine::WireWriter& writer, const MovementReport& report);
void ClientWriteSyncTransform3D(BaseGameEntity& entity, Engine::WireWriter& writer, const MovementReport& report);
void ClientWriteSyncTransform2D(BaseGameEntity& entity, Engine::WireWriter& writer, const MovementReport& report);
void ClientWriteMovementInput3D(BaseGameEntity& entity, Engine::WireWriter& writer, EntityMovementInputState inputState,
                                const EntityMovementInput& input);
void ClientWriteMovementInput2D(BaseGameEntity& entity, Engine::WireWriter& writer, EntityMovementInputState inputState,
                                const EntityMovementInput& input);

SyncTransformMessage ReadSyncTransformMessage3D(Engine::WireReader& reader);
SyncTransformMessage ReadSyncTransformMessage2D(Engine::WireReader& reader);
MovementInputMessage ReadMovementInputMessage3D(Engine::WireReader& reader);
MovementInputMessage ReadMovementInputMessage2D(Engine::WireReader& reader);

} // namespace EntityMovementFunctions
} // namespace Orvane
