/*
 * Moves gold between the purse a character carries and one of two balances, its user's or its
 * guild's. Each handler passes Serve a callback that picks the direction and the balance, and both
 * kinds of balance go through TransferGold, which asks BankTransferRefusal before it changes
 * anything. The callers differ in how they store the result: the user's balance is written back to
 * the character, while the guild's is stored and announced to its members.
 */
#include "host/requests/LanRpgServerBankMessageHandlers.h"

#include "core/GenericUtils.h"
#include "network/handlers/IServerGuildHandlers.h"
#include "network/handlers/ServerGameMessageHandlersExtensions.h"
#include "records/IPlayerCharacterData.h"

namespace Orvane {
namespace {

enum class BankTransfer { Deposit, Withdrawal };

/// Moves gold between the character and a balance, which the caller then stores.
CodeAnswer TransferGold(BankTransfer transfer, IPlayerCharacterData& character, int32_t& balance, int32_t gold) {
    // A working copy of the purse: the character itself changes only at SetGold, once both checks
    // have passed.
    int32_t carried = character.Gold();
    const bool isDeposit = transfer == BankTransfer::Deposit;
    // The two references let one piece of arithmetic serve both directions. Carrying 100 with 30
    // in the bank, a deposit of 40 leaves 60 carried and 70 banked; a withdrawal of 40 is refused,
    // because the source is then the 30.
    int32_t& source = isDeposit ? carried : balance;
    int32_t& target = isDeposit ? balance : carried;
    if (const UITextKeys refusal = BankTransferRefusal(isDeposit, source, gold); refusal != UITextKeys::NONE) {
        return refusal;
    }
    // Must come before the subtraction, so that a full target refuses the transfer with both sides
    // untouched.
    if (!GenericUtils::CanReceive(target, gold)) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    source -= gold;
    target += gold;
    character.SetGold(carried);
    return Done();
}

CodeAnswer TransferUserGold(BankTransfer transfer, IPlayerCharacterData& character, int32_t gold) {
    int32_t balance = character.UserGold();
    const CodeAnswer answer = TransferGold(transfer, character, balance, gold);
    // Written back after a refusal too, which is harmless because TransferGold leaves the balance
    // unchanged then.
    character.SetUserGold(balance);
    return answer;
}

CodeAnswer TransferGuildGold(BankTransfer transfer, IPlayerCharacterData& character, int32_t gold) {
    const GuildDataPtr guild = ServerComponent::Guilds().TryGetGuild(character.GuildId());
    if (!guild) {
        return UITextKeys::UI_ERROR_NOT_JOINED_GUILD;
    }
    // Here the balance is the guild's own gold field, changed in place, so only a success has
    // anything to store and announce.
    const CodeAnswer answer = TransferGold(transfer, character, guild->gold, gold);
    if (answer.code == AckResponseCode::Success) {
        ServerComponent::Guilds().SetGuild(guild->id, guild);
        SendSetGuildGoldToMembers(ServerComponent::Notices(), *guild);
    }
    return answer;
}

} // namespace

UITextKeys BankTransferRefusal(bool isDeposit, int32_t source, int32_t gold) {
    // A negative amount would turn the transfer round: a deposit of -40 would take 40 from the
    // bank. Zero passes and moves nothing.
    if (gold < 0) {
        return UITextKeys::UI_ERROR_INVALID_DATA;
    }
    if (source < gold) {
        return isDeposit ? UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD_TO_DEPOSIT
                         : UITextKeys::UI_ERROR_NOT_ENOUGH_GOLD_TO_WITHDRAW;
    }
    return UITextKeys::NONE;
}

Task<>
LanRpgServerBankMessageHandlers::HandleRequestDepositUserGold(RequestContext requestHandler,
                                                              RequestDepositUserGoldMessage request,
                                                              RequestResult<ResponseDepositUserGoldMessage> result) {
    // The callback captures the request by value, since the parameter itself is gone once this
    // function returns its task.
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        return TransferUserGold(BankTransfer::Deposit, character, request.gold);
    });
}

Task<>
LanRpgServerBankMessageHandlers::HandleRequestWithdrawUserGold(RequestContext requestHandler,
                                                               RequestWithdrawUserGoldMessage request,
                                                               RequestResult<ResponseWithdrawUserGoldMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        return TransferUserGold(BankTransfer::Withdrawal, character, request.gold);
    });
}

Task<>
LanRpgServerBankMessageHandlers::HandleRequestDepositGuildGold(RequestContext requestHandler,
                                                               RequestDepositGuildGoldMessage request,
                                                               RequestResult<ResponseDepositGuildGoldMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        return TransferGuildGold(BankTransfer::Deposit, character, request.gold);
    });
}

Task<> LanRpgServerBankMessageHandlers::HandleRequestWithdrawGuildGold(
    RequestContext requestHandler, RequestWithdrawGuildGoldMessage request,
    RequestResult<ResponseWithdrawGuildGoldMessage> result) {
    return Serve(requestHandler, result, [=](IPlayerCharacterData& character) {
        return TransferGuildGold(BankTransfer::Withdrawal, character, request.gold);
    });
}

} // namespace Orvane
