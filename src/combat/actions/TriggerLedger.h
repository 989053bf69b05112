#pragma once

#include <bitset>

#include "gamedata/AimPosition.h"

namespace Orvane {

/// The server's account of the triggers that a client may still claim.
///
/// A client says when each trigger of its action fires. The ledger honours that only for an action that the server has
/// accepted, once for each trigger, and no sooner than the server's own timing allows: an early claim waits.
class TriggerLedger {
public:
    using ApplyTrigger = std::function<void(uint8_t triggerIndex, const AimPosition& aimPosition)>;

    /// How far ahead of the server a client may be, in seconds, since no two of its messages take equally long.
    static constexpr double SLACK = 0.25;
    /// How long after an action's last trigger a claim may still arrive.
    static constexpr double GRACE = 3;

    /// Opens the account of an accepted action, in place of any other with that seed.
    void Open(int32_t seed, ApplyTrigger apply);
    /// Says when each of its triggers is due. Until then every claim waits.
    void Schedule(int32_t seed, std::vector<double> dueTimes);
    /// Anything that has no right to be applied is dropped.
    void Claim(int32_t seed, uint8_t triggerIndex, const AimPosition& aimPosition, double now);
    /// Applies the claims that have become due, and closes the accounts that have run out.
    void Settle(double now);
    void Clear() { _accounts.clear(); }

private:
    struct Account {
        int32_t seed = 0;
        ApplyTrigger apply;
        std::vector<double> dueTimes;
        std::bitset<256> isClaimed;
        std::vector<std::pair<uint8_t, AimPosition>> waiting;
    };

    Account* FindAccount(int32_t seed);
    /// False when nothing is due.
    bool ApplyNextDue(double now);

    std::vector<Account> _accounts;
};

} // namespace Orvane
