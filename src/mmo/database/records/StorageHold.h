#pragma once

#include "mmo/database/records/DatabaseWire.h"
#include "mmo/database/records/OperationId.h"

#include <cstdint>
#include <string>

namespace Orvane::MMO {

/// Who holds a storage that it read for update: the hold's own id, fresh for each read, the map server, and the
/// character who moves the items with the epoch of that server's hold over the character (none for a move of the map's
/// own, such as a camp fire's). The store keeps one hold for a storage and takes a write of it only under that hold,
/// while it lasts: a holder that stalled past its hold, or whose character another server has taken into play since,
/// can no longer write what it read. A hold that names nobody (none) is what a write that names nobody may end.
struct StorageHold {
    /// It travels beside a request's JSON body, not in it.
    static constexpr bool IS_OUTSIDE_JSON = true;

    OperationId HoldId;
    std::string Server;
    std::string CharacterId;
    int64_t Epoch = 0;

    /// A fresh hold in the holder's name.
    static StorageHold Make(std::string server, std::string characterId, int64_t epoch) {
        return {.HoldId = OperationId::Make(),
                .Server = std::move(server),
                .CharacterId = std::move(characterId),
                .Epoch = epoch};
    }
    bool IsNone() const { return HoldId.IsNone(); }

    template <class Wire>
    void Transfer(Wire& wire) {
        wire.Record(HoldId);
        WireText(wire, Server);
        WireText(wire, CharacterId);
        wire.Fixed(Epoch);
    }

    bool operator==(const StorageHold&) const = default;
};

} // namespace Orvane::MMO
