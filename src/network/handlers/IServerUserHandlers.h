#pragma once

#include "network/requests/RequestRows.h"

namespace Orvane {

class IPlayerCharacterData;

/// The server's registry of who plays which character. A look-up that finds nothing returns null or nothing.
class IServerUserHandlers {
public:
    virtual ~IServerUserHandlers() = default;

    virtual int PlayerCharactersCount() const = 0;
    virtual std::vector<IPlayerCharacterData*> GetPlayerCharacters() const = 0;
    virtual IPlayerCharacterData* TryGetPlayerCharacter(ConnectionId connectionId) const = 0;
    /// The connection that plays the character with this id.
    virtual std::optional<ConnectionId> TryGetConnectionId(const std::string& id) const = 0;
    virtual IPlayerCharacterData* TryGetPlayerCharacterById(const std::string& id) const = 0;
    virtual IPlayerCharacterData* TryGetPlayerCharacterByUserId(const std::string& userId) const = 0;
    /// Names need not be unique on a LAN: never identify a sender by this.
    virtual IPlayerCharacterData* TryGetPlayerCharacterByName(const std::string& name) const = 0;
    virtual bool AddPlayerCharacter(ConnectionId connectionId, IPlayerCharacterData* playerCharacter) = 0;
    virtual bool RemovePlayerCharacter(ConnectionId connectionId) = 0;
    virtual void ClearUsersAndPlayerCharacters() = 0;

    virtual int UserIdsCount() const = 0;
    virtual std::vector<std::string> GetUserIds() const = 0;
    virtual std::optional<std::string> TryGetUserId(ConnectionId connectionId) const = 0;
    virtual bool AddUserId(ConnectionId connectionId, const std::string& userId) = 0;
    virtual bool RemoveUserId(ConnectionId connectionId) = 0;

    virtual void BanUserByCharacterName(const std::string& characterName, int days) = 0;
    virtual void UnbanUserByCharacterName(const std::string& characterName) = 0;
    virtual void MuteCharacterByName(const std::string& characterName, int minutes) = 0;
    virtual void UnmuteCharacterByName(const std::string& characterName) = 0;
};

} // namespace Orvane
