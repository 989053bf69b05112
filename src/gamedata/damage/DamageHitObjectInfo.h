#pragma once

#include "engine/net/wire/WireRecord.h"

namespace Orvane {

/// An entity that was hit, and where. Two are equal when they name the same entity, so a set holds each entity once.
struct DamageHitObjectInfo : Engine::WireRecord<DamageHitObjectInfo> {
    uint32_t objectId = 0;
    int32_t hitBoxIndex = 0;

    void Transfer(auto& wire) {
        wire.Packed(objectId);
        wire.Packed(hitBoxIndex);
    }

    bool operator==(const DamageHitObjectInfo& other) const { return objectId == other.objectId; }
    size_t GetHashCode() const { return objectId; }
};

} // namespace Orvane
