#pragma once

#include "network/actions/ResponseEvents.h"
#include "network/requests/CharacterMessages.h"

/// Hands the answers to character requests to every screen that listens.
namespace Orvane::ClientCharacterActions {

ORVANE_CHARACTER_REQUESTS(ORVANE_DEFINE_RESPONSE_EVENT)

} // namespace Orvane::ClientCharacterActions
