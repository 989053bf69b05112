#pragma once

#include "network/requests/OnlineCharacterMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

/// Sends the online-character requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientOnlineCharacterHandlers {
public:
    virtual ~IClientOnlineCharacterHandlers() = default;

    ORVANE_ONLINE_CHARACTER_REQUESTS(ORVANE_DECLARE_SENDER)

    virtual bool IsCharacterOnline(const std::string& characterId) const = 0;
    /// Seconds since the character was last seen online, as far as this client knows.
    virtual int32_t GetCharacterOfflineOffsets(const std::string& characterId) const = 0;
    /// Asks the server for that, unless it has just been asked.
    virtual void RequestOnlineCharacter(const std::string& characterId) = 0;
    virtual void HandleNotifyOnlineCharacter(MessageContext& messageHandler) = 0;
    virtual void ClearOnlineCharacters() = 0;
};

} // namespace Orvane
