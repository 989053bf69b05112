#pragma once

#include "network/requests/CharacterMessages.h"
#include "network/requests/RequestRows.h"

namespace Orvane {

class IPlayerCharacterData;

/// Sends the character requests. Each returns whether it was sent, and calls its callback exactly once.
class IClientCharacterHandlers {
public:
    virtual ~IClientCharacterHandlers() = default;

    ORVANE_CHARACTER_REQUESTS(ORVANE_DECLARE_SENDER)
    ORVANE_PROFILE_REQUESTS(ORVANE_DECLARE_SENDER)

    /// Remembers a player character that this client sees, by id and by name. Null is ignored.
    virtual void SubscribePlayerCharacter(IPlayerCharacterData* playerCharacter) = 0;
    virtual void UnsubscribePlayerCharacter(IPlayerCharacterData* playerCharacter) = 0;
    /// These return null for a character that is not remembered.
    virtual IPlayerCharacterData* TryGetSubscribedPlayerCharacterById(const std::string& characterId) const = 0;
    virtual IPlayerCharacterData* TryGetSubscribedPlayerCharacterByName(const std::string& characterName) const = 0;
    virtual void ClearSubscribedPlayerCharacters() = 0;
};

} // namespace Orvane
