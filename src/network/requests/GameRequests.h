/*
 * Gathers the message records and turns every row of the request table into a typed constant. The
 * record headers must come before the expansion, because the rows only name their types.
 */
#pragma once

#include "network/requests/BankMessages.h"
#include "network/requests/CashShopMessages.h"
#include "network/requests/CharacterMessages.h"
#include "network/requests/FriendMessages.h"
#include "network/requests/GachaMessages.h"
#include "network/requests/GuildMessages.h"
#include "network/requests/InventoryMessages.h"
#include "network/requests/MailMessages.h"
#include "network/requests/OnlineCharacterMessages.h"
#include "network/requests/PartyMessages.h"
#include "network/requests/RequestRows.h"
#include "network/requests/StorageMessages.h"

/// Each request's id together with its records, under the request's name: `GameNetworkingConsts::SellItem`.
namespace Orvane::GameNetworkingConsts {

// A row without a request record leaves the variadic part empty, and RequestRecordOf<> then yields
// EmptyMessage.
#define ORVANE_DEFINE_REQUEST_TYPE(id, name, Response, ...)                                                            \
    inline constexpr Engine::RequestType<RequestRecordOf<__VA_ARGS__>, Response> name{id};
// Row 156 becomes `SellItem{156}`, typed with RequestSellItemMessage and ResponseSellItemMessage.
ORVANE_ALL_REQUESTS(ORVANE_DEFINE_REQUEST_TYPE)
#undef ORVANE_DEFINE_REQUEST_TYPE

} // namespace Orvane::GameNetworkingConsts
