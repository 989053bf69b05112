#pragma once

#include "network/requests/RequestRows.h"

namespace Orvane {

class IPlayerCharacterData;

/// Remembers when each character was last online, and brings the dead back.
class IServerCharacterHandlers {
public:
    virtual ~IServerCharacterHandlers() = default;

    /// Answers a client that asks when a character was last online.
    virtual void HandleRequestOnlineCharacter(MessageContext& messageHandler) = 0;
    virtual void MarkOnlineCharacter(const std::string& characterId) = 0;
    virtual void ClearOnlineCharacters() = 0;
    virtual void Respawn(int option, IPlayerCharacterData& playerCharacter) = 0;
};

} // namespace Orvane
