/*
 * Carries an amount of gold for deposits and withdrawals, with the user's or the guild's bank. One
 * record serves all four requests, so the request's id alone tells the bank and the direction.
 */
#pragma once

#include "network/requests/CommonMessages.h"

namespace Orvane {

/// Moves gold between a character and a bank.
struct GoldRequest : Engine::WireRecord<GoldRequest> {
    int32_t gold = 0;

    void Transfer(auto& wire) { wire.Value(gold); }
};

using RequestDepositUserGoldMessage = GoldRequest;
using RequestWithdrawUserGoldMessage = GoldRequest;
using RequestDepositGuildGoldMessage = GoldRequest;
using RequestWithdrawGuildGoldMessage = GoldRequest;

using ResponseDepositUserGoldMessage = CodeResponse;
using ResponseWithdrawUserGoldMessage = CodeResponse;
using ResponseDepositGuildGoldMessage = CodeResponse;
using ResponseWithdrawGuildGoldMessage = CodeResponse;

} // namespace Orvane
