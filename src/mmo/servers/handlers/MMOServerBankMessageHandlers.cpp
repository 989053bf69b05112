/*
 * Serves deposits and withdrawals between a character's gold and either its account's bank or its
 * guild's. The four request handlers differ only in the bank and the direction they hand to Move,
 * which refuses what plainly cannot work, then queues one write holding both the bank's change and
 * a copy of the character with its gold adjusted. The checks on the character run a second time
 * when that write is built, because its gold may have changed by then. Once the write is done, the
 * live character gets the holdings change and SetBalance spreads the balance the store answered
 * with.
 */
#include "mmo/servers/handlers/MMOServerBankMessageHandlers.h"

#include "core/GenericUtils.h"
#include "host/requests/LanRpgServerBankMessageHandlers.h"
#include "host/social/SocialMessageExtensions.h"
#include "mmo/servers/handlers/ClusterNotices.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "records/IPlayerCharacterData.h"

#include <limits>

namespace Orvane::MMO {
namespace {

/// Why the character cannot make the move as it now is; NONE when it can.
UITextKeys MoveRefusal(const IPlayerCharacterData& character, int32_t balance, int32_t gold, bool isDeposit) {
    // A move of nothing is refused here, before a write is queued for it.
    if (gold == 0) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    // The source pays and the target receives: a deposit of 100 is taken from the character's gold
    // and added to the bank's balance, a withdrawal the other way round.
    const int32_t source = isDeposit ? character.Gold() : balance;
    const int32_t target = isDeposit ? balance : character.Gold();
    if (const UITextKeys refusal = BankTransferRefusal(isDeposit, source, gold); refusal != UITextKeys::NONE) {
        return refusal;
    }
    // Subtracting from the maximum keeps the test itself from overflowing, as target + gold could.
    // For 100 gold the target may hold at most 2147483547.
    if (target > std::numeric_limits<int32_t>::max() - gold) {
        return UITextKeys::UI_ERROR_WILL_OVERWHELMING;
    }
    return UITextKeys::NONE;
}

} // namespace

// Takes the new balance as an absolute amount, not a difference. The account's balance lives on
// the character; the guild's lives in the guild held by Guilds(), which is updated first, then
// told to its members and shared through ClusterNotices.
void MMOServerBankMessageHandlers::SetBalance(Bank bank, IPlayerCharacterData& character, int32_t balance) {
    if (bank == Bank::User) {
        character.SetUserGold(balance);
        return;
    }
    // The guild is looked up afresh, since this runs after a write was waited for; when it is no
    // longer found, nothing is updated or sent.
    if (const GuildDataPtr guild = Guilds().TryGetGuild(character.GuildId())) {
        guild->gold = balance;
        Guilds().SetGuild(guild->id, guild);
        if (GameSession::ServerGameMessageHandlers) {
            SendSetGuildGoldToMembers(Notices(), *guild);
        }
        ClusterNotices::ShareGuild(SocialMessageExtensions::MakeSetGuildGold(guild->id, balance));
    }
}

// The direction comes from isDeposit alone; gold is the amount in both directions. Refusals are
// returned as text keys, and the live character is touched only in the callbacks given to Store.
Task<CodeAnswer> MMOServerBankMessageHandlers::Move(Bank bank, Ref<IPlayerCharacterData> character, int32_t gold,
                                                    bool isDeposit) {
    if (!co_await TradeSettled(character)) {
        co_return UITextKeys::UI_ERROR_NOT_LOGGED_IN;
    }
    // Looked up only after the wait above, so that the guild is the one the character belongs to
    // now.
    const GuildDataPtr guild = bank == Bank::Guild ? Guilds().TryGetGuild(character->GuildId()) : nullptr;
    if (bank == Bank::Guild && !guild) {
        co_return UITextKeys::UI_ERROR_NOT_JOINED_GUILD;
    }
    // This is the balance as this server last heard it. It serves for an early refusal without a
    // write; the stored balance has the last word.
    const int32_t balance = bank == Bank::User ? character->UserGold() : guild->gold;
    if (const UITextKeys refusal = MoveRefusal(*character, balance, gold, isDeposit); refusal != UITextKeys::NONE) {
        co_return refusal;
    }
    // The character as the move leaves it; the bank's own balance is the stored one, which refuses what it lacks.
    const auto leftAs = [gold, isDeposit](const IPlayerCharacterData& now,
                                          int32_t balance) -> std::variant<PlayerCharacterDataPtr, UITextKeys> {
        if (const UITextKeys refusal = MoveRefusal(now, balance, gold, isDeposit); refusal != UITextKeys::NONE) {
            return refusal;
        }
        // The change is made on a copy, so a write that is refused or fails leaves the live
        // character's gold as it was.
        PlayerCharacterDataPtr copy = CopyOf(now);
        copy->SetGold(isDeposit ? now.Gold() - gold : now.Gold() + gold);
        return copy;
    };
    // Signed from the bank's side, opposite to the character's: a deposit of 50 sends +50 to the
    // bank while the copy's gold drops by 50, and a withdrawal of 50 sends -50 while the copy
    // gains 50.
    const int32_t change = isDeposit ? gold : -gold;
    const std::string what =
        fmt::format("{} {} gold {} the {} bank of user \"{}\"", isDeposit ? "deposit" : "withdraw", gold,
                    isDeposit ? "to" : "from", bank == Bank::User ? "account's" : "guild's", character->UserId());
    bool isDone = false;
    if (bank == Bank::User) {
        const std::string userId = character->UserId();
        const auto stored = co_await Store<ChangeGoldReq, GoldResp>(
            SessionOf(*character), what,
            [=](const IPlayerCharacterData& now, CharacterFence fence) -> std::variant<ChangeGoldReq, UITextKeys> {
                // The bank's side is left to the store, so a balance is passed that cannot cause a
                // refusal: 0 has room for any deposit, and the maximum covers any withdrawal. Only
                // the character's own gold is judged here.
                auto made = leftAs(now, isDeposit ? 0 : std::numeric_limits<int32_t>::max());
                if (const UITextKeys* refusal = std::get_if<UITextKeys>(&made)) {
                    return *refusal;
                }
                return ChangeGoldReq{
                    .UserId = userId,
                    .ChangeAmount = change,
                    .OpId = OperationId::Make(),
                    .Snapshot = {.CharacterData = std::get<PlayerCharacterDataPtr>(made), .Fence = fence}};
            },
            &IDatabaseClient::ChangeGoldAsync,
            [](IPlayerCharacterData& live, const GoldResp& response, const HoldingsChange& change) {
                // Here `change` is the holdings change, not the signed amount above. It adjusts
                // the character's gold by the difference, while the bank's balance is set to what
                // the store answered.
                change.ApplyTo(live);
                SetBalance(Bank::User, live, response.Gold);
            });
        if (stored.refusal != UITextKeys::NONE) {
            co_return stored.refusal;
        }
        isDone = stored.IsDone();
    } else {
        const int32_t guildId = guild->id;
        const auto stored = co_await Store<ChangeGuildGoldReq, GuildGoldResp>(
            SessionOf(*character), what,
            [=](const IPlayerCharacterData& now, CharacterFence fence) -> std::variant<ChangeGuildGoldReq, UITextKeys> {
                // The character may have left or changed guild while the write waited its turn;
                // the gold must not move to or from the guild it was in when it asked.
                if (now.GuildId() != guildId) {
                    return UITextKeys::UI_ERROR_NOT_JOINED_GUILD;
                }
                auto made = leftAs(now, isDeposit ? 0 : std::numeric_limits<int32_t>::max());
                if (const UITextKeys* refusal = std::get_if<UITextKeys>(&made)) {
                    return *refusal;
                }
                return ChangeGuildGoldReq{
                    .GuildId = guildId,
                    .ChangeAmount = change,
                    .OpId = OperationId::Make(),
                    .Snapshot = {.CharacterData = std::get<PlayerCharacterDataPtr>(made), .Fence = fence}};
            },
            &IDatabaseClient::ChangeGuildGoldAsync,
            [](IPlayerCharacterData& live, const GuildGoldResp& response, const HoldingsChange& change) {
                change.ApplyTo(live);
                SetBalance(Bank::Guild, live, response.GuildGold);
            });
        if (stored.refusal != UITextKeys::NONE) {
            co_return stored.refusal;
        }
        isDone = stored.IsDone();
    }
    // The character is tested again inside because it may have gone while the write was waited
    // for; the session is then passed as null.
    if (!isDone) {
        // Unless it never reached the store, the stored bank refused it: it lacks the gold, or would hold more than it
        // can.
        co_return co_await RefusalOf(character ? SessionOf(*character) : nullptr,
                                     isDeposit ? UITextKeys::UI_ERROR_WILL_OVERWHELMING
                                               : UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD_TO_WITHDRAW);
    }
    co_return Done();
}

Task<>
MMOServerBankMessageHandlers::HandleRequestDepositUserGold(RequestContext requestHandler,
                                                           RequestDepositUserGoldMessage request,
                                                           RequestResult<ResponseDepositUserGoldMessage> result) {
    // The amount is copied into the lambda because the request is this function's own parameter
    // and may be gone before the returned task has run.
    return ServeStored(requestHandler, result, [this, gold = request.gold](Ref<IPlayerCharacterData> character) {
        return Move(Bank::User, character, gold, true);
    });
}

Task<>
MMOServerBankMessageHandlers::HandleRequestWithdrawUserGold(RequestContext requestHandler,
                                                            RequestWithdrawUserGoldMessage request,
                                                            RequestResult<ResponseWithdrawUserGoldMessage> result) {
    return ServeStored(requestHandler, result, [this, gold = request.gold](Ref<IPlayerCharacterData> character) {
        return Move(Bank::User, character, gold, false);
    });
}

Task<>
MMOServerBankMessageHandlers::HandleRequestDepositGuildGold(RequestContext requestHandler,
                                                            RequestDepositGuildGoldMessage request,
                                                            RequestResult<ResponseDepositGuildGoldMessage> result) {
    return ServeStored(requestHandler, result, [this, gold = request.gold](Ref<IPlayerCharacterData> character) {
        return Move(Bank::Guild, character, gold, true);
    });
}

Task<>
MMOServerBankMessageHandlers::HandleRequestWithdrawGuildGold(RequestContext requestHandler,
                                                             RequestWithdrawGuildGoldMessage request,
                                                             RequestResult<ResponseWithdrawGuildGoldMessage> result) {
    return ServeStored(requestHandler, result, [this, gold = request.gold](Ref<IPlayerCharacterData> character) {
        return Move(Bank::Guild, character, gold, false);
    });
}

} // namespace Orvane::MMO
