#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/requests/BankMessages.h"

/// Hands the answers to bank requests to every screen that listens.
namespace Orvane::ClientBankActions {

ORVANE_BANK_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

} // namespace Orvane::ClientBankActions
