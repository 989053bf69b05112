#pragma once

#include "core/Vocabulary.h"
#include "engine/net/wire/WireRecord.h"

namespace Orvane {

/// One hit that a client's character has landed, as the client saw it.
struct HitData : Engine::WireRecord<HitData> {
    uint8_t triggerIndex = 0;
    uint8_t spreadIndex = 0;
    uint32_t objectId = 0;
    uint8_t hitBoxIndex = 0;
    Vector3 hitPoint;

    void Transfer(auto& wire) { wire.Values(triggerIndex, spreadIndex, objectId, hitBoxIndex, hitPoint); }
};

/// A client's report of the hits of one attack, for the server to check and apply.
struct HitRegisterMessage : Engine::WireRecord<HitRegisterMessage> {
    /// Names the attack.
    int32_t randomSeed = 0;
    std::vector<HitData> hits;

    void Transfer(auto& wire) {
        wire.Packed(randomSeed);
        wire.List(hits);
    }
};

} // namespace Orvane
