#pragma once

#include "core/MovementState.h"
#include "engine/base/Math.h"

#include <cmath>

namespace Orvane {

/// Heads a movement input, and says which of its fields follow.
enum class EntityMovementInputState : uint8_t {
    None = 0,
    /// The position is where the keys have led; without this it is a destination.
    IsKeyMovement = 1 << 0,
    PositionChanged = 1 << 1,
    RotationChanged = 1 << 2,
    IsStopped = 1 << 3,
    /// A jump, the confirmation of a teleport or another extra state.
    Other = 1 << 4,
};
ORVANE_FLAGS(EntityMovementInputState)

inline namespace EntityMovementInputStateExtensions {

constexpr bool Has(EntityMovementInputState state, EntityMovementInputState flag) {
    return Engine::HasFlag(state, flag);
}

} // namespace EntityMovementInputStateExtensions

/// A 2D facing in hundredths, cut toward zero. It is held as it is sent, so that passing it on loses nothing.
struct CompactDirection2D {
    int8_t x = 0;
    int8_t y = 0;

    static CompactDirection2D From(Engine::Vector2 direction) {
        const auto hundredths = [](float value) {
            return static_cast<int8_t>(std::isfinite(value) ? Engine::Math::ToInt(value * 100) : 0);
        };
        return {hundredths(direction.x), hundredths(direction.y)};
    }

    Engine::Vector2 ToVector() const { return {x / 100.0f, y / 100.0f}; }

    void Transfer(auto& wire) {
        wire.Byte(x);
        wire.Byte(y);
    }
};

/// What both movement payloads carry. A 3D one has no direction; a 2D one has no yaw and no z.
struct MovementMessage {
    MovementState movementState = MovementState::None;
    ExtraMovementState extraMovementState = ExtraMovementState::None;
    Engine::Vector3 position;
    /// In thousandths of a degree.
    int32_t compressedYaw = 0;
    CompactDirection2D direction2D;
    /// The server's clock, in milliseconds since the Unix epoch.
    int64_t timestamp = 0;

protected:
    void TransferPosition(auto& wire, bool is2D) {
        wire.Float(position.x);
        wire.Float(position.y);
        if (!is2D)
            wire.Float(position.z);
    }
};

/// Where an entity is: from the server to everyone, and from an owner that is trusted with its own position.
struct SyncTransformMessage : MovementMessage {
    void Transfer(auto& wire, bool is2D) {
        wire.Byte(movementState);
        wire.Byte(extraMovementState);
        TransferPosition(wire, is2D);
        if (is2D)
            direction2D.Transfer(wire);
        else
            wire.Packed(compressedYaw);
        wire.Packed(timestamp);
    }
};

/// What an owner wants its entity to do. Fields that `inputState` leaves out read as zero.
struct MovementInputMessage : MovementMessage {
    EntityMovementInputState inputState = EntityMovementInputState::None;

    void Transfer(auto& wire, bool is2D) {
        wire.Byte(inputState);
        wire.Byte(movementState);
        if (!Has(inputState, EntityMovementInputState::IsStopped))
            wire.Byte(extraMovementState);
        if (Has(inputState, EntityMovementInputState::PositionChanged))
            TransferPosition(wire, is2D);
        if (is2D)
            direction2D.Transfer(wire);
        else if (Has(inputState, EntityMovementInputState::RotationChanged))
            wire.Packed(compressedYaw);
        wire.Packed(timestamp);
    }
};

} // namespace Orvane
