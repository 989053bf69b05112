#pragma once

#include "mmo/servers/handlers/MMOServerRequestHandlers.h"
#include "network/handlers/IServerBankMessageHandlers.h"

namespace Orvane::MMO {

/// Moves gold between a character and its account's or its guild's bank, on a map server. The bank's change and the
/// character as it leaves it are stored in one write, so the gold is in one place or the other, never both or neither;
/// the character is given the change only once the write is done.
class MMOServerBankMessageHandlers : public MMOServerRequestHandlers, public IServerBankMessageHandlers {
public:
    ORVANE_BANK_REQUESTS(ORVANE_OVERRIDE_HANDLER)

private:
    enum class Bank { User, Guild };
    /// Gold from the character to the bank for a positive change, from the bank to the character for a negative one.
    Task<CodeAnswer> Move(Bank bank, Ref<IPlayerCharacterData> character, int32_t gold, bool isDeposit);
    /// Tells the character, or the guild's members, of the bank's new balance.
    static void SetBalance(Bank bank, IPlayerCharacterData& character, int32_t balance);
};

} // namespace Orvane::MMO
