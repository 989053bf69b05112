#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/requests/GachaMessages.h"

/// Hands the answers to gacha requests to every screen that listens.
namespace Orvane::ClientGachaActions {

ORVANE_GACHA_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

} // namespace Orvane::ClientGachaActions
