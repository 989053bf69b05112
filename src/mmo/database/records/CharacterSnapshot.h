#pragma once

#include "mmo/database/records/DatabaseWire.h"
#include "mmo/database/records/OperationId.h"
#include "records/PlayerCharacterData.h"

namespace Orvane::MMO {

/// The character as a write of its money leaves it, stored with the write in one transaction so that neither side
/// lands without the other, and the hold under which it is written. Empty, the write stores no character.
struct CharacterSnapshot {
    /// It travels beside a request's JSON body, not in it.
    static constexpr bool IS_OUTSIDE_JSON = true;

    PlayerCharacterDataPtr CharacterData;
    CharacterFence Fence;

    explicit operator bool() const { return CharacterData != nullptr; }

    template <class Wire>
    void Transfer(Wire& wire) {
        WireFlagged(wire, CharacterData);
        wire.Record(Fence);
    }
};

} // namespace Orvane::MMO
