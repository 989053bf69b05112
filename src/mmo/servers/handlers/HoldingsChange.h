#pragma once

#include "records/PlayerCharacterData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Orvane::MMO {

/// What a write changed of a character's holdings (its items, equipment, gold and currencies): the difference between
/// the character as the write took it at its turn and as the write stored it. Laid on the live character once the
/// store has kept the write, it changes that and nothing else, so that whatever the character gained or spent
/// meanwhile is neither overwritten nor counted twice. The account's gold and cash are the store's to answer with.
class HoldingsChange {
public:
    static constexpr std::string_view LogTag = "HoldingsChange";

    HoldingsChange() = default;
    /// From the character as the write took it to the character as the write stores it; `what` names the write in the
    /// log.
    HoldingsChange(std::string what, PlayerCharacterDataPtr before, PlayerCharacterDataPtr after);

    /// Gives the live character what the write changed, judged by instance id and amount. Where the live character
    /// still holds the same instances as the write took it, it ends holding them as the write stored them; each entry
    /// that stays keeps its own wear, magazine and lock, which change without any write. Where it does not, the rules
    /// changed it while the write was in flight, and the change is laid on it by instance id and amount, bag, worn
    /// pieces and hands alike. What they changed that the write did not touch stays, and is no fault; that the
    /// character no longer holds what the write took, gold and currencies alike, nothing may do, and that is logged as
    /// a fault. An item given past the bag's slots or weight stays, and is logged on its own.
    void ApplyTo(IPlayerCharacterData& live) const;

    /// The instances, in the bag or worn, of which the write takes some or all: of each, the character held more as the
    /// write took it than it holds as the write stores it. Nothing may spend them while the write is in flight.
    std::vector<std::string> TakenItemIds() const;

private:
    std::string _what;
    PlayerCharacterDataPtr _before;
    PlayerCharacterDataPtr _after;
};

} // namespace Orvane::MMO
