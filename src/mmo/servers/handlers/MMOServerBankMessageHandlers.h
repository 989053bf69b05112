#pragma once

#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerBankMessageHandlers.h"

namespace Orvane::MMO {

/// Moves gold between a character and its account's or its guild's bank, on a map server. The carried gold is stored
/// with the character and the banks apart, so no transaction holds both: the writes are ordered so that a failure in
/// between loses the amount rather than making it twice, and what was taken first is given back when the second
/// write is refused.
class MMOServerBankMessageHandlers : public MMOServerRequestHandlers, public IServerBankMessageHandlers {
public:
    ORVANE_BANK_REQUESTS(ORVANE_OVERRIDE_HANDLER)

private:
    enum class Bank { User, Guild };
    Task<CodeAnswer> Deposit(Bank bank, Ref<IPlayerCharacterData> character, int32_t gold);
    Task<CodeAnswer> Withdraw(Bank bank, Ref<IPlayerCharacterData> character, int32_t gold);
    /// Tells the character, or the guild's members, of the bank's new balance.
    static void SetBalance(Bank bank, IPlayerCharacterData& character, int32_t balance);
};

} // namespace Orvane::MMO
