#pragma once

#include "network/requests/CharacterMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Serves the character requests. Each handler answers exactly once, now or on a later frame.
class IServerCharacterMessageHandlers {
public:
    virtual ~IServerCharacterMessageHandlers() = default;

    ORVANE_CHARACTER_REQUESTS(ORVANE_DECLARE_HANDLER)
    ORVANE_PROFILE_REQUESTS(ORVANE_DECLARE_HANDLER)
};

} // namespace Orvane
