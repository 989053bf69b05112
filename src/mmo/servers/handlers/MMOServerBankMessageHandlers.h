#pragma once

#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerBankMessageHandlers.h"

namespace Orvane::MMO {

/// Moves gold between a character and its account's or its guild's bank, on a map server. The carried gold is stored
/// with the character and the banks apart, so no transaction holds both: the writes are ordered so that a failure in
/// between loses the amount rather than making it twice, and what was taken first is given back when the second
/// write is refused. When the bank's answer does not come, the bank may have stored the change all the same: the
/// stored balance is read again and decides, and where it cannot tell, nothing is given back.
class MMOServerBankMessageHandlers : public MMOServerRequestHandlers, public IServerBankMessageHandlers {
public:
    ORVANE_BANK_REQUESTS(ORVANE_OVERRIDE_HANDLER)

private:
    enum class Bank { User, Guild };
    Task<CodeAnswer> Deposit(Bank bank, Ref<IPlayerCharacterData> character, int32_t gold);
    Task<CodeAnswer> Withdraw(Bank bank, Ref<IPlayerCharacterData> character, int32_t gold);
    /// The bank's balance as stored, read until the service answers however long that takes; none without a database.
    static Task<std::optional<int32_t>> StoredBalance(Bank bank, std::string userId, int32_t guildId);
    /// What the stored bank says of a change whose answer never came.
    struct Settled {
        /// Whether the change was stored; none when the stored balance cannot tell.
        std::optional<bool> isStored;
        /// The stored balance, when it could be read.
        std::optional<int32_t> balance;
    };
    /// A bank that held `balance` before the change holds `balance + change` if the change was stored, and `balance`
    /// if it was not. The account's bank is changed by its one character alone; a guild's bank is changed by other
    /// members too, so a stored balance that is neither cannot tell.
    static Task<Settled> Settle(Bank bank, std::string userId, int32_t guildId, int32_t balance, int32_t change);
    /// Tells the character, or the guild's members, of the bank's new balance.
    static void SetBalance(Bank bank, IPlayerCharacterData& character, int32_t balance);
};

} // namespace Orvane::MMO
