/*
 * Holds back claims until the server's own timing allows them. Open creates an account, Schedule
 * gives it due times, Claim queues a trigger on it, and Settle applies what is due and drops old
 * accounts.
 */
#include "combat/actions/TriggerLedger.h"

namespace Orvane {

TriggerLedger::Account* TriggerLedger::FindAccount(int32_t seed) {
    const auto account = std::ranges::find(_accounts, seed, &Account::seed);
    return account == _accounts.end() ? nullptr : &*account;
}

void TriggerLedger::Open(int32_t seed, ApplyTrigger apply) {
    std::erase_if(_accounts, [&](const Account& account) { return account.seed == seed; });
    _accounts.push_back({.seed = seed, .apply = std::move(apply)});
}

void TriggerLedger::Schedule(int32_t seed, std::vector<double> dueTimes) {
    if (Account* account = FindAccount(seed))
        account->dueTimes = std::move(dueTimes);
}

void TriggerLedger::Claim(int32_t seed, uint8_t triggerIndex, const AimPosition& aimPosition, double now) {
    // Settling first closes accounts past their grace period, so a late claim finds none.
    Settle(now);
    Account* account = FindAccount(seed);
    if (!account || account->isClaimed[triggerIndex])
        return;
    account->isClaimed[triggerIndex] = true;
    account->waiting.emplace_back(triggerIndex, aimPosition);
    Settle(now);
}

void TriggerLedger::Settle(double now) {
    // One at a time, because a trigger can kill its own character and so clear the ledger.
    while (ApplyNextDue(now)) {
    }
    // Takes the final due time as the latest: if that is 10, the account goes once now exceeds 13.
    std::erase_if(_accounts, [&](const Account& account) {
        return !account.dueTimes.empty() && now > account.dueTimes.back() + GRACE;
    });
}

bool TriggerLedger::ApplyNextDue(double now) {
    for (Account& account : _accounts) {
        const auto claim = std::ranges::find_if(account.waiting, [&](const auto& waiting) {
            // With a due time of 5, a claim passes from 4.75 on. An index beyond the schedule just
            // waits.
            return HasIndex(account.dueTimes, waiting.first) && now + SLACK >= account.dueTimes[waiting.first];
        });
        if (claim == account.waiting.end())
            continue;
        const auto [triggerIndex, aimPosition] = *claim;
        // The callback may clear the ledger, so everything it needs is copied and the claim
        // removed before the call, and the loop ends right after it.
        const ApplyTrigger apply = account.apply;
        account.waiting.erase(claim);
        apply(triggerIndex, aimPosition);
        return true;
    }
    return false;
}

} // namespace Orvane
