#pragma once

#include "network/social/PartyData.h"

namespace Orvane {

/// The server's registry of parties and of pending invitations to them. The records are shared, not copied.
class IServerPartyHandlers {
public:
    virtual ~IServerPartyHandlers() = default;

    virtual int PartiesCount() const = 0;
    virtual std::vector<PartyDataPtr> GetParties() const = 0;
    /// Null if there is none.
    virtual PartyDataPtr TryGetParty(int32_t partyId) const = 0;
    virtual bool ContainsParty(int32_t partyId) const = 0;
    virtual void SetParty(int32_t partyId, PartyDataPtr partyData) = 0;
    virtual void RemoveParty(int32_t partyId) = 0;
    virtual bool HasPartyInvitation(int32_t partyId, const std::string& characterId) const = 0;
    /// The invitation expires by itself.
    virtual void AppendPartyInvitation(int32_t partyId, const std::string& characterId) = 0;
    virtual void RemovePartyInvitation(int32_t partyId, const std::string& characterId) = 0;
    virtual void ClearParty() = 0;
};

} // namespace Orvane
