#pragma once

#include "core/Vocabulary.h"
#include "engine/net/wire/WireRecord.h"

namespace Orvane {

/// What an AimPosition says.
enum class AimPositionType : uint8_t { None, Position, Direction };

/// Where an attack, a skill or a building is aimed: at a point, or from a point along a direction.
struct AimPosition : Engine::WireRecord<AimPosition> {
    AimPositionType type = AimPositionType::None;
    Vector3 position;
    /// In hundredths, as it travels, so that the sender aims exactly where its peers think it does. See Direction.
    std::array<int8_t, 3> direction{};

    static AimPosition CreatePosition(Vector3 position);
    static AimPosition CreateDirection(Vector3 position, Vector3 direction);

    Vector3 Direction() const { return Vector3(direction[0], direction[1], direction[2]) / 100.0f; }
    /// An aim from a peer that is not must be dropped.
    bool IsFinite() const { return Math::IsFinite(position); }

    void Transfer(auto& wire) {
        wire.Byte(type);
        if (type != AimPositionType::None)
            wire.Vector(position);
        if (type == AimPositionType::Direction)
            wire.Values(direction[0], direction[1], direction[2]);
    }

    bool operator==(const AimPosition&) const = default;
};

} // namespace Orvane
